// drimvale-calc on a batch of ten thousand designs, in one process.
#include "bench_util.h"
#include "calc_cli.h"

#include <QCoreApplication>

#include <sstream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::ostringstream table;
    table << "Frequency,CylinderDiameter,LengthRatio,MeasuredBandwidth,WireDiameter,WindingPitch,"
             "TurnDiameter,CapacitiveFactor\n";
    for (int i = 0; i < 10000; ++i)
        table << 1.8 + i * 0.003 << ',' << 30 + i % 40 << ",2.5,180,1.5,2," << 30 + i % 40
              << ",2\n";
    const std::string input = table.str();
    for (const char* format : {"csv", "json"}) {
        const std::string what = std::string("batch of 10 000 designs, ") + format;
        drimvale::bench::medianMilliseconds(what.c_str(), 9, [&] {
            std::istringstream in(input);
            std::ostringstream out, err;
            drimvale::RunCalcCli({"drimvale-calc", "--batch", "-", "--format", format}, out, err,
                                 in);
        });
    }
    drimvale::bench::medianMilliseconds("one report", 200, [&] {
        std::istringstream in;
        std::ostringstream out, err;
        drimvale::RunCalcCli({"drimvale-calc", "--frequency", "14.2", "--cylinder-diameter", "40",
                              "--length-ratio", "2.5", "--wire-diameter", "1.5", "--winding-pitch",
                              "2", "--turn-diameter", "40", "--capacitive-factor", "2"},
                             out, err, in);
    });
    return 0;
}
