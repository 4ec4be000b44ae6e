// Writes the shell completions: tovani_completions <bash file> <zsh file> <fish file>. Their
// descriptions are English: no catalogue is loaded here.
#include "completions.h"

#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s BASH ZSH FISH\n", argv[0]);
        return 2;
    }
    const QString texts[] = {Completions::bash(), Completions::zsh(), Completions::fish()};
    for (int i = 0; i < 3; ++i) {
        QFile out(QString::fromLocal8Bit(argv[i + 1]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(texts[i].toUtf8()) < 0) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
