#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// A 64-bit FNV-1a digest, for pinning a long run's figures in the tests: any change of a bit or
// of a character anywhere in the run changes it.
class TDigest {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            value = (value ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
    }
    void Add(double number) {
        char bytes[sizeof number];
        std::memcpy(bytes, &number, sizeof number);
        Add(std::string_view(bytes, sizeof bytes));
    }
    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 0xcbf29ce484222325ULL;
};
