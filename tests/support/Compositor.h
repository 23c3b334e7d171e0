#pragma once

// A headless Wayland compositor of a test's own, drawn in software, whose whole output the test
// takes pictures of.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// Until done() holds or the time runs out; false then.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
    }
    return true;
}

// A headless compositor with a plain desktop: no panel, no animations, a flat background.
class TCompositor {
public:
    // Background: the desktop's colour, which the pictures tell the windows from.
    explicit TCompositor(QRgb Background) : Background(Background) {}

    bool Start() {
        if (!runtime.isValid() || !shots.isValid()) {
            return false;
        }
        QFile config(runtime.filePath("weston.ini"));
        if (!config.open(QIODevice::WriteOnly)) {
            return false;
        }
        config.write("[shell]\n"
                     "panel-position=none\n"
                     "background-image=\n"
                     "background-color=" +
                     QByteArray::number(Background, 16).prepend("0x") +
                     "\n"
                     "startup-animation=none\nanimation=none\nfocus-animation=none\n"
                     "[input-method]\npath=\n");
        config.close();

        weston.setProcessEnvironment(Environment());
        weston.setStandardOutputFile(runtime.filePath("weston.log"));
        weston.setStandardErrorFile(runtime.filePath("weston.log"), QIODevice::Append);
        // --debug offers the screenshot protocol.
        weston.start("weston", {"--config=" + config.fileName(), "--backend=headless-backend.so",
                                "--use-pixman", "--debug", "--socket=" + Socket, "--width=1024",
                                "--height=768"});
        if (!weston.waitForStarted()) {
            return false;
        }
        return WaitUntil(
                   [this] {
                       return weston.waitForFinished(20) || QFile::exists(runtime.filePath(Socket));
                   },
                   10000) &&
               weston.state() == QProcess::Running;
    }

    ~TCompositor() {
        weston.terminate();
        weston.waitForFinished(5000);
    }

    // What a client of this compositor sees of its environment.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("WAYLAND_DISPLAY", Socket);
        return environment;
    }

    // The whole output as it is now, or a null image.
    QImage Shot() {
        QProcess shooter;
        shooter.setProcessEnvironment(Environment());
        shooter.setWorkingDirectory(shots.path());
        shooter.start("weston-screenshooter", {});
        if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
            return {};
        }
        QDir folder(shots.path());
        QImage shot;
        for (const QString& name : folder.entryList({"*.png"}, QDir::Files)) {
            shot.load(folder.filePath(name));
            folder.remove(name);
        }
        return shot.convertToFormat(QImage::Format_ARGB32);
    }

    QString Log() const {
        QFile log(runtime.filePath("weston.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

private:
    const QRgb Background;
    const QString Socket = "linkage-test";
    QTemporaryDir runtime; // private to the user, as a runtime folder must be
    QTemporaryDir shots;
    QProcess weston;
};
