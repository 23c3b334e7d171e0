#pragma once

// Matching recorded GL calls against expected ones, for the command-stream tests.

#include "GlRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace glrec {

struct TExpected {
    std::string Name;
    std::vector<double> Args;
};

inline std::string Describe(const std::vector<TCall>& calls) {
    std::ostringstream os;
    for (const TCall& call : calls) {
        os << "  " << call << '\n';
    }
    return os.str();
}

// Float arguments are compared to float precision; everything else exactly.
inline ::testing::AssertionResult SameCalls(const std::vector<TCall>& actual,
                                            const std::vector<TExpected>& expected) {
    const auto fail = [&](const std::string& why) {
        return ::testing::AssertionFailure() << why << "\nrecorded:\n" << Describe(actual);
    };
    if (actual.size() != expected.size()) {
        return fail("recorded " + std::to_string(actual.size()) + " calls, expected " +
                    std::to_string(expected.size()));
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const TCall& a = actual[i];
        const TExpected& e = expected[i];
        const bool single = a.Name.back() == 'f' || a.Name == "glClearColor";
        bool same = a.Name == e.Name && a.Args.size() == e.Args.size();
        for (std::size_t k = 0; same && k < a.Args.size(); ++k) {
            const double want = single ? double(float(e.Args[k])) : e.Args[k];
            same = a.Args[k] == want || std::fabs(a.Args[k] - want) <= 1e-12;
        }
        if (!same) {
            std::ostringstream os;
            os << "call " << i << " is " << a << ", expected " << e.Name << '(';
            for (std::size_t k = 0; k < e.Args.size(); ++k) {
                os << (k ? ", " : "") << e.Args[k];
            }
            os << ')';
            return fail(os.str());
        }
    }
    return ::testing::AssertionSuccess();
}

// The calls named Name, in order.
inline std::vector<TCall> Named(const std::vector<TCall>& calls, const std::string& name) {
    std::vector<TCall> out;
    for (const TCall& call : calls) {
        if (call.Name == name) {
            out.push_back(call);
        }
    }
    return out;
}

} // namespace glrec
