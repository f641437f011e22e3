// Writes the home that bench/startup.py starts the program in:
//   bench_startup_data <folder> <items>
// gives <folder>/config and <folder>/data, the roots that XDG_CONFIG_HOME and XDG_DATA_HOME
// name for the program (see bench::writeHome for what they hold).

#include "BenchSupport.h"

#include "core/platform/AppPaths.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <items>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const varnolt::AppPaths paths(folder + QStringLiteral("/config"),
                                  folder + QStringLiteral("/data"));
    if (!varnolt::bench::writeHome(paths, std::atoi(argv[2]))) {
        std::fprintf(stderr, "could not write the home in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
