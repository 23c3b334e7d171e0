// Frames per second, CPU time per frame and peak resident memory of the real window against
// floors set by Qt and the GL driver:
//   program          the real TForm1, with the program's process start-up
//   program+long text  the same with 32 767 characters (a box's most) pasted into EditPhi1
//   program+heap     the same with the heap setting of the composed scene (Allocator.h) made at
//                    start: what it does to the native scene
//   native floor (d) the program's native scene doing only the program's non-scene work, with the
//                    program's process start-up: a GL window with its own context and a 24-bit
//                    depth buffer in a window container, cleared every frame; the three native
//                    boxes above it, the first with the focus, all three repainted at once every
//                    frame, two of them with a new text; one posted low-priority update request a
//                    frame
//   floor+text (b)   the widget floor: the same layout; a GL widget that only clears and asks for
//                    the next frame, composed with the boxes; the two readouts change their text
//                    every frame; the driver's defaults
//   floor            the same without the text changes
//   floor+text+heap  floor+text with the heap setting: what it does for a composed window
// Each run is a child process of its own, so that its peak resident memory is its own; the
// variants alternate, and the table gives the median of the runs. CPU time is the process's, all
// threads (the driver's rasterizer threads among them), user and system; the X server's is not.
// The program and the native floor ask llvmpipe for no rasterizer threads unless LP_NUM_THREADS
// is set (RasterizerThreads.h), so "…:LP_NUM_THREADS=" runs them with llvmpipe's own count.
//
//   frame_rate_bench [rounds] [variant[:NAME=VALUE...]...]
// runs the given variants, each with the environment variables given set;
// FRAME_RATE_BENCH_SIZE=WIDTHxHEIGHT sets the window's size.
//
//   frame_rate_bench --startup [rounds]
// times the start-up to the first presented frame of the program against the native floor (d), as
// a user sees it: from the bench starting the process (so exec and the dynamic loading count) to
// the return of the handler whose swap presented the first frame. Each run has a bare Xvfb of its
// own, started before and killed after, so that no run finds a server that an earlier client has
// warmed up; the two alternate, at least 5 runs each after one uncounted run of each (the first
// exec after a build reads the libraries from disk). Needs Xvfb, not a display.
#include "Allocator.h"
#include "FloorWindows.h"
#include "ProcessStart.h"
#include "Template.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The program's first frames prepare the scene's shaders: at 1920 × 1080 until about 0.8 s after
// the start.
constexpr int WarmUpMs = 1500;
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
    const bool program = variant.rfind("program", 0) == 0;
    if (program || variant == "native floor (d)") {
        PrepareProcess(); // as the program's entry does
    }
    if (variant == "program+heap" || variant == "floor+text+heap") {
        KeepFrameBuffersInTheHeap();
    }
    QApplication application(argc, argv);
    if (program) {
        PrepareForPlatform(); // as the program's entry does
    }
    std::unique_ptr<QWidget> window;
    std::function<long long()> frames;
    if (program) {
        auto* form = new TForm1;
        window.reset(form);
        frames = [form] { return form->FrameCount(); };
        if (variant == "program+long text") {
            const QString digits = "0123456789";
            form->EditPhi1->setText(digits.repeated(3277).left(form->EditPhi1->maxLength()));
        }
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

// Start-up to the first frame.

// CLOCK_MONOTONIC is one clock for the whole system, so the child's reading and the parent's
// compare.
long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long FramesOf(const TForm1& form) {
    return form.FrameCount();
}

long long FramesOf(const TNativeFloor& floor) {
    return floor.Frames();
}

// The window as it is, watched from its own event handler: once an event handler that presented
// the first frame has returned, the time goes to stdout and the process leaves at once. Only the
// outermost handler counts, since a box's repaint within a frame sends the window events of its
// own before that frame has been presented. Both windows present from their update request's
// handler, so both are caught at the same point.
template <class TWindow> class TFirstFrameWatch : public TWindow {
protected:
    bool event(QEvent* e) override {
        ++depth;
        const bool handled = TWindow::event(e);
        --depth;
        if (depth == 0 && FramesOf(*this) >= 1) {
            std::printf("%lld\n", MonotonicNs());
            std::fflush(stdout);
            std::_Exit(
                0); // the figure is out; tearing down the GL and Qt would only hold the run up
        }
        return handled;
    }

private:
    int depth = 0;
};

// Child: starts as the variant does, shows the window and prints the monotonic time in nanoseconds
// once the first frame has been presented.
int RunToFirstFrame(int argc, char** argv, const std::string& variant) {
    const bool program = variant == "program";
    if (!program && variant != "native floor (d)") {
        std::fprintf(stderr, "no start-up run for \"%s\"\n", variant.c_str());
        return 2;
    }
    if (program) {
        PrepareProcess(); // as the program's entry does, before the application object
    }
    QApplication application(argc, argv);
    if (program) {
        PrepareForPlatform();
    }
    std::unique_ptr<QWidget> window;
    if (program) {
        window = std::make_unique<TFirstFrameWatch<TForm1>>();
    } else {
        window = std::make_unique<TFirstFrameWatch<TNativeFloor>>();
    }
    window->show();
    QApplication::exec();
    return 1; // left without a frame
}

// A process spawned with stdin from /dev/null and, where asked, stdout into a pipe and stderr
// into a file.
struct TSpawned {
    pid_t pid = -1;
    int output = -1; // the read end of its stdout, or -1
};

std::optional<TSpawned> Spawn(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment, bool captureOutput,
                              const std::string& errorFile, long long* startNs = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    int output[2] = {-1, -1};
    if (captureOutput && pipe2(output, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    }
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    TSpawned spawned;
    if (startNs != nullptr) {
        *startNs = MonotonicNs();
    }
    const int error =
        posix_spawnp(&spawned.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        close(output[1]);
    }
    if (error != 0) {
        if (captureOutput) {
            close(output[0]);
        }
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(error));
        return std::nullopt;
    }
    spawned.output = output[0];
    return spawned;
}

// Reads fd until end of file or until stop says the text is complete, for at most timeoutMs.
std::optional<std::string> ReadAll(int fd, int timeoutMs,
                                   const std::function<bool(const std::string&)>& stop) {
    std::string text;
    const long long deadline = MonotonicNs() + timeoutMs * 1000000LL;
    for (;;) {
        const long long left = (deadline - MonotonicNs()) / 1000000;
        if (left <= 0) {
            return std::nullopt;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (stop(text)) {
            return text;
        }
    }
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The bench's environment for a child on the given display: the software renderer, a runtime
// directory of its own, nothing that would send Qt to another platform.
std::vector<std::string> ChildEnvironment(int display, const std::string& runtimeDirectory) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "LIBGL_ALWAYS_SOFTWARE" && name != "XDG_RUNTIME_DIR" &&
            name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM") {
            environment.push_back(entry);
        }
    }
    environment.push_back("DISPLAY=:" + std::to_string(display));
    environment.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    environment.push_back("XDG_RUNTIME_DIR=" + runtimeDirectory);
    return environment;
}

// A bare Xvfb that has told its display number, which it does once it takes clients.
struct TServer {
    pid_t pid = -1;
    int display = -1;
};

std::optional<TServer> StartServer(const std::string& directory) {
    int ready[2];
    if (pipe(ready) != 0) {
        return std::nullopt;
    }
    fcntl(ready[0], F_SETFD, FD_CLOEXEC); // the write end goes to the server
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        environment.emplace_back(*e);
    }
    const std::string log = directory + "/xvfb.log";
    const auto server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"},
                              environment, false, log);
    close(ready[1]);
    if (!server) {
        close(ready[0]);
        return std::nullopt;
    }
    const auto number = ReadAll(ready[0], 20000, [](const std::string& text) {
        return text.find('\n') != std::string::npos;
    });
    close(ready[0]);
    if (!number || number->empty()) {
        std::ifstream reasons(log);
        std::fprintf(stderr, "Xvfb did not start:\n%s",
                     std::string(std::istreambuf_iterator<char>(reasons), {}).c_str());
        Stop(server->pid);
        return std::nullopt;
    }
    return TServer{server->pid, std::atoi(number->c_str())};
}

// One run: a fresh server, the child on it, the server gone. Milliseconds from just before the
// child is spawned to the time it prints.
std::optional<double> StartUpRun(const std::string& self, const std::string& variant) {
    char pattern[] = "/tmp/frame_rate_bench-XXXXXX"; // 0700, as a runtime directory must be
    if (mkdtemp(pattern) == nullptr) {
        return std::nullopt;
    }
    const std::string directory = pattern;
    std::optional<double> ms;
    if (const auto server = StartServer(directory)) {
        const std::vector<std::string> environment = ChildEnvironment(server->display, directory);
        long long startNs = 0;
        if (const auto child =
                Spawn({self, "--first-frame", variant}, environment, true, {}, &startNs)) {
            const auto printed = ReadAll(child->output, 60000, [](const std::string& text) {
                return text.find('\n') != std::string::npos;
            });
            close(child->output);
            int status = 0;
            if (!printed) {
                kill(child->pid, SIGKILL);
            }
            waitpid(child->pid, &status, 0);
            if (printed && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !printed->empty()) {
                ms = double(std::atoll(printed->c_str()) - startNs) / 1e6;
            }
        }
        Stop(server->pid);
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    return ms;
}

int StartUp(int rounds) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::array<std::string, 2> variants = {"program", "native floor (d)"};
    std::map<std::string, std::vector<double>> runs;
    for (int round = -1; round < rounds; ++round) { // round -1 warms the page cache, uncounted
        for (const std::string& variant : variants) {
            const std::optional<double> ms = StartUpRun(self, variant);
            if (!ms) {
                std::fprintf(stderr, "%s: no first frame\n", variant.c_str());
                return 1;
            }
            if (round >= 0) {
                runs[variant].push_back(*ms);
            }
        }
    }
    std::printf("| window | start-up to first frame, ms (median) | min | max |\n");
    std::printf("| --- | ---: | ---: | ---: |\n");
    for (const std::string& variant : variants) {
        const std::vector<double>& r = runs[variant];
        std::printf("| %s | %.1f | %.1f | %.1f |\n", variant.c_str(), Median(r),
                    *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()));
    }
    std::printf("(%d runs each, alternating, each on a fresh Xvfb)\n", rounds);
    for (const std::string& variant : variants) {
        std::printf("runs of %s, ms:", variant.c_str());
        for (const double ms : runs[variant]) {
            std::printf(" %.1f", ms);
        }
        std::printf("\n");
    }
    std::printf("\nprogram / native floor (d): start-up %.2f (target <= 1.15)\n",
                Median(runs["program"]) / Median(runs["native floor (d)"]));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--variant") {
        return RunVariant(argc, argv, argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "--first-frame") {
        return RunToFirstFrame(argc, argv, argv[2]);
    }
    if (argc >= 2 && std::string(argv[1]) == "--startup") {
        // Fewer than five runs give no median worth printing.
        return StartUp(std::max(5, argc >= 3 ? std::atoi(argv[2]) : 7));
    }
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> variants(argv + std::min(argc, 2), argv + argc);
    if (variants.empty()) {
        variants = {"program",
                    "native floor (d)",
                    "program:LP_NUM_THREADS=",
                    "native floor (d):LP_NUM_THREADS=",
                    "program+long text",
                    "floor+text (b)"};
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
    const auto compare = [&](const std::string& a, const std::string& b, const char* targets) {
        if (ran(a) && ran(b)) {
            std::printf("%s / %s: frame rate %.3f, CPU per frame %.3f, peak memory %.3f%s\n",
                        a.c_str(), b.c_str(), ratio(a, b, &TFigures::fps),
                        ratio(a, b, &TFigures::cpuMs), ratio(a, b, &TFigures::peakMiB), targets);
        }
    };
    compare("program", "native floor (d)", " (targets >= 0.9, <= 1.2, <= 1.15)");
    compare("program:LP_NUM_THREADS=", "native floor (d):LP_NUM_THREADS=", "");
    compare("program+long text", "program", " (target for the frame rate >= 0.9)");
    compare("program", "floor+text (b)", "");
    compare("program", "program+heap", "");
    compare("floor+text (b)", "floor", "");
    compare("floor+text+heap", "floor+text (b)", "");
    return 0;
}
