// Watches the running program from outside, as another program on the desktop can: finds the
// window "Form1", reads its two readouts with WM_GETTEXT over and over, and checks that each pair
// read is the model's rates of one frame, frame after frame, with the user's decimal separator;
// then changes the separator in the user's settings, announces the change as the system does, and
// checks that the frames from the next one on show it. Closes the window at the end.
//   readout_watch FRAMES SEPARATOR [--expect-the-change]
//       SEPARATOR: the one the user's settings give now; exit code 0 when every reading was right
//   readout_watch --set-separator SEPARATOR
//       changes the user's setting and announces it
#include "Linkage.h"
#include "ReadoutText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace {

constexpr int EditAxId = 2; // the program's control ids
constexpr int EditAyId = 3;

struct TRates {
    double b = 0;
    double d = 0;
};

// B's and D's vertical rates of frames 1 to count, as the model built for Windows gives them.
std::vector<TRates> ModelRates(int count) {
    linkage::AssembleLinkage();
    std::vector<TRates> rates(1); // frame 0: nothing drawn yet
    for (int frame = 1; frame <= count; ++frame) {
        linkage::StepLinkage();
        rates.push_back({linkage::Points[linkage::JointB].Vy, linkage::Points[linkage::JointD].Vy});
        linkage::WrapCrank();
    }
    return rates;
}

std::string Utf8(const std::wstring& text) {
    std::string narrow(text.size() * 4, '\0');
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                            static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    return narrow;
}

// The box's text as another program reads it.
bool ReadText(HWND box, std::string& text) {
    wchar_t buffer[256] = {};
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(box, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer),
                            SMTO_ABORTIFHUNG, 5000, &length) == 0) {
        return false;
    }
    text = Utf8(std::wstring(buffer, length));
    return true;
}

void SetDecimalSeparator(const wchar_t* separator) {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
}

class TWatch {
public:
    TWatch(HWND form, std::vector<TRates> rates)
        : ax(GetDlgItem(form, EditAxId)), ay(GetDlgItem(form, EditAyId)), rates(std::move(rates)) {}

    // Reads until the frames read have reached target, each reading with separator; false on
    // the first reading that is no frame's. Readings with earlier are taken as frames drawn
    // before the separator changed, until the first one with separator.
    bool FollowUntil(int target, const std::string& separator, const std::string& earlier = "") {
        bool switched = earlier.empty();
        while (frame < target) {
            std::string x;
            std::string y;
            if (!ReadText(ax, x) || !ReadText(ay, y)) {
                std::printf("the readouts could not be read\n");
                return false;
            }
            if (x.empty()) {
                continue; // before the first frame
            }
            if (!switched) {
                if (const int old = FrameShowing(x, earlier); old >= 0) {
                    frame = old;
                    continue;
                }
                switched = true;
                firstWith = FrameShowing(x, separator);
            }
            // EditAx is read first; the frame may move on before EditAy is read.
            const int shown = FrameShowing(x, separator);
            if (shown < 0) {
                std::printf("EditAx shows \"%s\", no frame's from %d on with \"%s\"\n", x.c_str(),
                            frame, separator.c_str());
                return false;
            }
            if (y != Text(rates[shown].d, separator) &&
                y != Text(rates[std::min<std::size_t>(shown + 1, rates.size() - 1)].d, separator)) {
                std::printf("frame %d: EditAy shows \"%s\", the model \"%s\"\n", shown, y.c_str(),
                            Text(rates[shown].d, separator).c_str());
                return false;
            }
            if (shown != frame) {
                ++framesSeen;
            }
            frame = shown;
        }
        return true;
    }
    int Frame() const { return frame; }
    int FirstWith() const { return firstWith; }
    int FramesSeen() const { return framesSeen; }

private:
    static std::string Text(double value, const std::string& separator) {
        return ReadoutText(value, separator);
    }
    // The frame whose B rate the text is, at or after the last one read.
    int FrameShowing(const std::string& text, const std::string& separator) const {
        for (std::size_t k = static_cast<std::size_t>(std::max(frame, 1)); k < rates.size(); ++k) {
            if (Text(rates[k].b, separator) == text) {
                return static_cast<int>(k);
            }
        }
        return -1;
    }

    HWND ax;
    HWND ay;
    std::vector<TRates> rates;
    int frame = 0;
    int framesSeen = 0;
    int firstWith = -1;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--set-separator") {
        SetDecimalSeparator(argv[2]);
        return 0;
    }
    if (argc < 3) {
        std::printf("usage: readout_watch FRAMES SEPARATOR [--expect-the-change]\n");
        return 2;
    }
    const int frames = _wtoi(argv[1]);
    const std::wstring separator = argv[2];
    const std::wstring other = separator == L"." ? L"," : L".";
    const bool expectTheChange = argc > 3 && std::wstring(argv[3]) == L"--expect-the-change";
    // The window once it is shown, with its boxes.
    HWND form = nullptr;
    for (int tries = 0; tries < 600; ++tries) {
        form = FindWindowW(nullptr, L"Form1");
        if (form != nullptr && IsWindowVisible(form) && GetDlgItem(form, EditAxId) != nullptr &&
            GetDlgItem(form, EditAyId) != nullptr) {
            break;
        }
        form = nullptr;
        Sleep(50);
    }
    if (form == nullptr) {
        std::printf("no window Form1 with its boxes was shown\n");
        return 1;
    }
    TWatch watch(form, ModelRates(frames * 4 + 20000));
    if (!watch.FollowUntil(frames, Utf8(separator))) {
        return 1;
    }
    std::printf("%d frames read with \"%s\", up to frame %d, each the model's\n",
                watch.FramesSeen(), Utf8(separator).c_str(), watch.Frame());

    // The user's separator changes: from the frame after the announcement on, it shows.
    const int before = watch.Frame();
    SetDecimalSeparator(other.c_str());
    const bool followed = watch.FollowUntil(before + frames / 4, Utf8(other), Utf8(separator));
    SetDecimalSeparator(separator.c_str());
    if (!followed) {
        return 1;
    }
    if (watch.FirstWith() < 0) {
        std::printf("after the change to \"%s\" after frame %d, frames to %d kept \"%s\"\n",
                    Utf8(other).c_str(), before, watch.Frame(), Utf8(separator).c_str());
        if (expectTheChange) {
            return 1;
        }
    } else if (watch.FirstWith() > before + 3) {
        std::printf("\"%s\" first showed at frame %d, the change came after frame %d\n",
                    Utf8(other).c_str(), watch.FirstWith(), before);
        return 1;
    } else {
        std::printf("after the change to \"%s\" after frame %d: frames %d to %d read with it\n",
                    Utf8(other).c_str(), before, watch.FirstWith(), watch.Frame());
    }

    PostMessageW(form, WM_CLOSE, 0, 0);
    return 0;
}
