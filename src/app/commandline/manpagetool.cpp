// Writes the manual page: tovani_manpage <version> <output file>. In English: no catalogue is
// loaded here.
#include "manpage.h"

#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s VERSION OUTPUT\n", argv[0]);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(ManPage::text(QString::fromLocal8Bit(argv[1])).toUtf8()) < 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
