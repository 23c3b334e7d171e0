#pragma once

#include <QtGlobal>

#include <string>

// Qt picks the platform plugin itself, and when that plugin finds no display (nothing set, or
// nothing answering where DISPLAY or WAYLAND_DISPLAY points), it reports a fatal error and
// aborts, with a core and advice to reinstall. While a guard lives, that fatal error becomes one
// line that names the display and exit code 1; Qt's other messages are held back and passed on
// when the guard goes, so that a failed start prints nothing but the one line.
//
// Nothing is probed: the display is opened once, by Qt. (Opening it first and closing it again
// makes an X server whose only client that was reset, and Qt's own connection fails.)
class TDisplayFailureGuard {
public:
    TDisplayFailureGuard();
    ~TDisplayFailureGuard();
    TDisplayFailureGuard(const TDisplayFailureGuard&) = delete;
    TDisplayFailureGuard& operator=(const TDisplayFailureGuard&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous;
};

// The line the program prints when no display can be opened, for the environment it was given.
std::string NoDisplayLine();
