/*
 * Runs the form's message loop until WM_QUIT; each WM_PAINT dispatched here draws one frame.
 */
#include "FloatingPoint.h"
#include "Form1.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    MaskFloatingPointExceptions();
    TForm1 form(instance);
    ShowWindow(form.Handle(), show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // IsDialogMessageW has already dispatched what it handled; dispatching again would process
        // it twice.
        if (!form.TabMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
