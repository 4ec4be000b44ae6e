// Makes the key pair of the test build that is configured for updates: the build compiles the
// public key into that program, and the test signs its feeds with the secret one.
#include "feedsigner.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s SECRET-KEY-FILE PUBLIC-KEY-FILE\n", argv[0]);
        return 2;
    }
    return FeedSigner().save(args[1], args[2]) ? 0 : 1;
}
