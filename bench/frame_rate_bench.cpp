// Frames per second of the real window against a floor set by Qt and the GL driver:
//   program      the real TForm1
//   floor+text   the same layout; a GL widget that only clears and asks for the next frame; the
//                two readout boxes change their text every frame
//   floor        the same without the text changes
//   floor+text+heap  floor+text with the program's process start-up, for comparison: how much of
//                the program's lead comes from keeping the compositor's buffers in the heap
// Each run is a child process of its own, so that its peak resident memory is its own; the
// variants alternate, and the table gives the median of the runs.
#include "ProcessStart.h"
#include "Template.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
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

class TFloorScene : public QOpenGLWidget {
public:
    using QOpenGLWidget::QOpenGLWidget;
    long long Frames = 0;
    std::function<void()> OnFrame;

protected:
    void paintGL() override {
        QOpenGLContext::currentContext()->functions()->glClearColor(1, 1, 1, 0);
        QOpenGLContext::currentContext()->functions()->glClear(GL_COLOR_BUFFER_BIT |
                                                               GL_DEPTH_BUFFER_BIT);
        ++Frames;
        if (OnFrame) {
            OnFrame();
        }
        update();
    }
};

class TFloorWindow : public QWidget {
public:
    explicit TFloorWindow(bool changeTexts) {
        resize(500, 500);
        scene = new TFloorScene(this);
        scene->setGeometry(rect());
        QLineEdit* phi = new QLineEdit(this);
        phi->setGeometry(24, 59, 105, 21);
        QLineEdit* ax = new QLineEdit(this);
        ax->setGeometry(24, 8, 105, 21);
        QLineEdit* ay = new QLineEdit(this);
        ay->setGeometry(24, 32, 105, 21);
        if (changeTexts) {
            scene->OnFrame = [this, ax, ay] {
                const double v = -0.0004 - 0.000001 * double(scene->Frames % 2000);
                ax->setText(QString::number(v, 'g', 15));
                ax->setCursorPosition(0);
                ay->setText(QString::number(v * 0.7, 'g', 15));
                ay->setCursorPosition(0);
            };
        }
    }
    long long Frames() const { return scene->Frames; }

private:
    TFloorScene* scene;
};

// Child: show one variant, measure, print "fps peakMiB".
int RunVariant(int argc, char** argv, const std::string& variant) {
    if (variant == "program" || variant == "floor+text+heap") {
        PrepareProcess(); // as the program's entry does
    }
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    std::function<long long()> frames;
    if (variant == "program") {
        auto* form = new TForm1;
        window.reset(form);
        frames = [form] { return form->FrameCount(); };
    } else {
        auto* floor = new TFloorWindow(variant != "floor");
        window.reset(floor);
        frames = [floor] { return floor->Frames(); };
    }
    window->show();
    long long startFrames = 0;
    QElapsedTimer clock;
    QTimer::singleShot(WarmUpMs, [&] {
        startFrames = frames();
        clock.start();
        QTimer::singleShot(MeasureMs, [&] {
            const double fps = double(frames() - startFrames) * 1000.0 / double(clock.elapsed());
            std::printf("%.2f %.2f\n", fps, PeakResidentMiB());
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--variant") {
        return RunVariant(argc, argv, argv[2]);
    }
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("renderer: %s\n\n", Renderer(argc, argv).c_str());
    const std::vector<std::string> variants = {"program", "floor+text", "floor", "floor+text+heap"};
    std::vector<std::vector<double>> fps(variants.size()), peak(variants.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t v = 0; v < variants.size(); ++v) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(argv[0], {"--variant", QString::fromStdString(variants[v])});
            if (!child.waitForFinished(60000) || child.exitCode() != 0) {
                std::fprintf(stderr, "%s failed\n", variants[v].c_str());
                return 1;
            }
            double f = 0, m = 0;
            if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &f, &m) != 2) {
                std::fprintf(stderr, "%s printed no figures\n", variants[v].c_str());
                return 1;
            }
            fps[v].push_back(f);
            peak[v].push_back(m);
        }
    }
    std::printf("| window | frames per second (median of %d) | peak resident MiB (median) |\n",
                rounds);
    std::printf("| --- | ---: | ---: |\n");
    for (std::size_t v = 0; v < variants.size(); ++v) {
        std::printf("| %s | %.1f | %.1f |\n", variants[v].c_str(), Median(fps[v]), Median(peak[v]));
    }
    std::printf("\nprogram / floor+text: frame rate %.3f, peak memory %.3f\n",
                Median(fps[0]) / Median(fps[1]), Median(peak[0]) / Median(peak[1]));
    std::printf("program / floor:      frame rate %.3f, peak memory %.3f\n",
                Median(fps[0]) / Median(fps[2]), Median(peak[0]) / Median(peak[2]));
    std::printf("program / floor+text+heap: frame rate %.3f, peak memory %.3f\n",
                Median(fps[0]) / Median(fps[3]), Median(peak[0]) / Median(peak[3]));
    return 0;
}
