#pragma once

#include <QtGlobal>

#include <string>

// Qt brings its platform up in the application object and the window's first show, and where
// that fails (no such plugin, a plugin that cannot be loaded, a display that does not answer, a
// plugin that finds no screen), it reports a fatal error and aborts, with a core and advice to
// reinstall. While a guard lives, that fatal error becomes one line that says what failed, and
// exit code 1; Qt's other messages are held back and passed on when the guard goes, so that a
// failed start prints nothing but the one line.
//
// Nothing is probed before Qt tries: the display is opened once, by Qt. (Opening it first and
// closing it again makes an X server whose only client that was reset, and Qt's own connection
// fails.) Only once Qt has failed does the guard look at the plugins to say why.
class TDisplayFailureGuard {
public:
    TDisplayFailureGuard();
    ~TDisplayFailureGuard();
    TDisplayFailureGuard(const TDisplayFailureGuard&) = delete;
    TDisplayFailureGuard& operator=(const TDisplayFailureGuard&) = delete;

    // Once the application object has its platform: a fatal error from now on comes from
    // making the first window.
    void ApplicationUp();

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous;
};

// The line the program prints when no display can be opened, for the environment it was given.
std::string NoDisplayLine();

// The line for a start that Qt ended with the fatal message given, while making the application
// object or, after that, the first window.
std::string StartFailureLine(const QString& fatal, bool makingTheWindow);

// The line the program prints, once, where the screen's colour depth is too low for Qt to paint
// the window on.
std::string ShallowScreenLine(int depth);
