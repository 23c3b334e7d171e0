// Frames per second, CPU time per frame and peak resident memory of the real window against
// floors set by Qt and the GL driver:
//   program          the real TForm1, with the program's process start-up
//   program+heap     the same with the heap setting of the composed scene (Allocator.h) made at
//                    start: what it does to the native scene
//   floor+text (b)   the same layout; a GL widget that only clears and asks for the next frame,
//                    composed with the boxes; the two readouts change their text every frame
//   floor            the same without the text changes
//   floor+text+heap  floor+text with the heap setting: what it does for a composed window
//   native floor (d) the program's native scene, only clearing: a GL window with its own context
//                    in a window container, native boxes above it, two of them changing their text
//                    and repainted at once, one posted low-priority update request a frame
// Each run is a child process of its own, so that its peak resident memory is its own; the
// variants alternate, and the table gives the median of the runs. CPU time is the process's, all
// threads (the driver's rasterizer threads among them), user and system; the X server's is not.
// The floors run with the driver's defaults; the program asks llvmpipe for no rasterizer threads
// unless LP_NUM_THREADS is set (RasterizerThreads.h), so "program:LP_NUM_THREADS=" is the program
// with llvmpipe's own thread count.
//
//   frame_rate_bench [rounds] [variant[:NAME=VALUE...]...]
// runs the given variants, each with the environment variables given set;
// FRAME_RATE_BENCH_SIZE=WIDTHxHEIGHT sets the window's size.
#include "Allocator.h"
#include "FloorWindows.h"
#include "ProcessStart.h"
#include "Template.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int WarmUpMs = 700;
constexpr int MeasureMs = 2500;

double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The window's size, when FRAME_RATE_BENCH_SIZE gives one as WIDTHxHEIGHT; 500 × 500 otherwise.
QSize RequestedSize() {
    const QList<QByteArray> size = qgetenv("FRAME_RATE_BENCH_SIZE").split('x');
    return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
}

// Child: show one variant, measure, print "fps cpuMsPerFrame peakMiB".
int RunVariant(int argc, char** argv, const std::string& variant) {
    if (variant == "program" || variant == "program+heap") {
        PrepareProcess(); // as the program's entry does
    }
    if (variant == "program+heap" || variant == "floor+text+heap") {
        KeepFrameBuffersInTheHeap();
    }
    QApplication application(argc, argv);
    if (variant == "program" || variant == "program+heap") {
        PrepareForPlatform(); // as the program's entry does
    }
    std::unique_ptr<QWidget> window;
    std::function<long long()> frames;
    if (variant == "program" || variant == "program+heap") {
        auto* form = new TForm1;
        window.reset(form);
        frames = [form] { return form->FrameCount(); };
    } else if (variant == "native floor (d)") {
        auto* floor = new TNativeFloor;
        window.reset(floor);
        frames = [floor] { return floor->Frames(); };
    } else {
        auto* floor = new TComposedFloor(variant != "floor");
        window.reset(floor);
        frames = [floor] { return floor->Frames(); };
    }
    if (const QSize size = RequestedSize(); size.isValid()) {
        window->resize(size);
    }
    window->show();
    long long startFrames = 0;
    double startCpu = 0;
    QElapsedTimer clock;
    QTimer::singleShot(WarmUpMs, [&] {
        startFrames = frames();
        startCpu = CpuSeconds();
        clock.start();
        QTimer::singleShot(MeasureMs, [&] {
            const double cpu = CpuSeconds() - startCpu;
            const double counted = double(frames() - startFrames);
            std::printf("%.2f %.4f %.2f\n", counted * 1000.0 / double(clock.elapsed()),
                        counted > 0 ? cpu * 1000.0 / counted : 0.0, PeakResidentMiB());
            std::fflush(stdout);
            QApplication::quit();
        });
    });
    return QApplication::exec();
}

// The driver the figures come from.
std::string Renderer(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QOpenGLContext context;
    QOffscreenSurface surface;
    if (!context.create()) {
        return "no GL context";
    }
    surface.setFormat(context.format());
    surface.create();
    context.makeCurrent(&surface);
    const auto* name = context.functions()->glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TFigures {
    std::vector<double> fps, cpuMs, peakMiB;
};

// One run of a variant given as "name" or "name:NAME=VALUE[:NAME=VALUE...]".
std::optional<std::array<double, 3>> RunChild(const char* self, const std::string& variant) {
    const QStringList fields = QString::fromStdString(variant).split(':');
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& assignment : fields.mid(1)) {
        const qsizetype equals = assignment.indexOf('=');
        environment.insert(assignment.left(equals), assignment.mid(equals + 1));
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {"--variant", fields[0]});
    std::array<double, 3> figures{};
    if (!child.waitForFinished(60000) || child.exitCode() != 0 ||
        std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf", &figures[0],
                    &figures[1], &figures[2]) != 3) {
        return std::nullopt;
    }
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--variant") {
        return RunVariant(argc, argv, argv[2]);
    }
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> variants(argv + std::min(argc, 2), argv + argc);
    if (variants.empty()) {
        variants = {"program",
                    "program:LP_NUM_THREADS=",
                    "program+heap",
                    "floor+text (b)",
                    "floor",
                    "floor+text+heap",
                    "native floor (d)",
                    "native floor (d):LP_NUM_THREADS=0"};
    }
    std::printf("renderer: %s\n\n", Renderer(argc, argv).c_str());
    std::map<std::string, TFigures> runs;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& variant : variants) {
            const auto figures = RunChild(argv[0], variant);
            if (!figures) {
                std::fprintf(stderr, "%s failed or printed no figures\n", variant.c_str());
                return 1;
            }
            runs[variant].fps.push_back((*figures)[0]);
            runs[variant].cpuMs.push_back((*figures)[1]);
            runs[variant].peakMiB.push_back((*figures)[2]);
        }
    }
    std::printf("| window | frames per second | CPU ms per frame | peak resident MiB |\n");
    std::printf("| --- | ---: | ---: | ---: |\n");
    for (const std::string& variant : variants) {
        const TFigures& f = runs[variant];
        std::printf("| %s | %.1f | %.3f | %.1f |\n", variant.c_str(), Median(f.fps),
                    Median(f.cpuMs), Median(f.peakMiB));
    }
    std::printf("(medians of %d runs)\n\n", rounds);

    // Ratios of the medians, where both variants ran.
    const auto ratio = [&](const std::string& a, const std::string& b,
                           std::vector<double> TFigures::*figure) {
        return Median(runs[a].*figure) / Median(runs[b].*figure);
    };
    const auto ran = [&](const std::string& v) { return runs.count(v) > 0; };
    if (ran("program") && ran("floor+text (b)")) {
        std::printf("program / floor+text (b): frame rate %.3f (target >= 1.8), CPU per frame %.3f "
                    "(target <= 0.5), peak memory %.3f (target <= 1.1)\n",
                    ratio("program", "floor+text (b)", &TFigures::fps),
                    ratio("program", "floor+text (b)", &TFigures::cpuMs),
                    ratio("program", "floor+text (b)", &TFigures::peakMiB));
    }
    for (const char* other :
         {"native floor (d)", "native floor (d):LP_NUM_THREADS=0",
          "program:LP_NUM_THREADS=", "program+heap", "floor", "floor+text+heap"}) {
        if (ran("program") && ran(other)) {
            std::printf("program / %s: frame rate %.3f, CPU per frame %.3f, peak memory %.3f\n",
                        other, ratio("program", other, &TFigures::fps),
                        ratio("program", other, &TFigures::cpuMs),
                        ratio("program", other, &TFigures::peakMiB));
        }
    }
    return 0;
}
