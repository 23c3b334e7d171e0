#pragma once

// A stand-in for libGL and libGLU that records every call, in order. It defines exactly the GL
// and GLU functions the program may use and no others, so a call to any other one fails to link.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace glrec {

struct TCall {
    std::string Name;                  // "glVertex3f"
    std::vector<double> Args;          // every scalar argument, in order
    std::vector<unsigned char> Pixels; // glTexImage2D's image, copied

    friend std::ostream& operator<<(std::ostream& os, const TCall& call);
};

const std::vector<TCall>& Calls();
void Clear();
// Off: the functions do nothing and allocate nothing (a null sink for benchmarks).
void SetRecording(bool On);
std::size_t CallCount(); // calls seen since the last Clear, recorded or not

} // namespace glrec
