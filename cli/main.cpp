/*
 * Hands the arguments after the program name to CliMain as raw bytes, along with the standard
 * streams, and exits with its result.
 */
#include "cli/CliOptions.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    return CliMain(args, stdin, stdout, stderr);
}
