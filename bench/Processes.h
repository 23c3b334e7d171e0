#pragma once

// The bench's process and server plumbing: clocks and figures of the process itself, child
// processes, and bare X servers of the bench's own.

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// CLOCK_MONOTONIC is one clock for the whole system, so a child's reading and the parent's
// compare.
long long MonotonicNs();
// The process's CPU time, all threads, user and system.
double CpuSeconds();
double PeakResidentMiB();
double Median(std::vector<double> values);

// A process spawned with stdin from /dev/null and, where asked, stdout into a pipe and stderr
// into a file.
struct TSpawned {
    pid_t pid = -1;
    int output = -1; // the read end of its stdout, or -1
};

std::optional<TSpawned> Spawn(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment, bool captureOutput,
                              const std::string& errorFile, long long* startNs = nullptr);
// Reads fd until end of file or until stop says the text is complete, for at most timeoutMs.
std::optional<std::string> ReadAll(int fd, int timeoutMs,
                                   const std::function<bool(const std::string&)>& stop);
bool HasLine(const std::string& text);
// The first line a child spawned with its stdout captured prints, once it has left with status
// 0; none if it prints none within timeoutMs (it is killed then) or fails.
std::optional<std::string> LineOf(const TSpawned& child, int timeoutMs);
void Stop(pid_t pid);

// This process's environment with the given assignments ("NAME=VALUE") put in place of the
// variables they name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& assignments);

// A bare Xvfb that has told its display number, which it does once it takes clients.
struct TServer {
    pid_t pid = -1;
    int display = -1;
};

std::optional<TServer> StartServer(const std::string& directory);

// A fresh directory of the bench's own (0700, as a runtime directory must be), removed with
// everything in it when the object goes.
class TScratchDirectory {
public:
    TScratchDirectory();
    ~TScratchDirectory();
    TScratchDirectory(const TScratchDirectory&) = delete;
    TScratchDirectory& operator=(const TScratchDirectory&) = delete;
    const std::string& Path() const { return path; }

private:
    std::string path;
};
