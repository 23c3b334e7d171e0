#include "Processes.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<TSpawned> Spawn(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment, bool captureOutput,
                              const std::string& errorFile, long long* startNs) {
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

bool HasLine(const std::string& text) {
    return text.find('\n') != std::string::npos;
}

std::optional<std::string> LineOf(const TSpawned& child, int timeoutMs) {
    const auto printed = ReadAll(child.output, timeoutMs, HasLine);
    close(child.output);
    if (!printed) {
        kill(child.pid, SIGKILL);
    }
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!printed || printed->empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return printed;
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

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& assignments) {
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (std::none_of(assignments.begin(), assignments.end(),
                         [&](const std::string& a) { return nameOf(a) == nameOf(entry); })) {
            environment.push_back(entry);
        }
    }
    environment.insert(environment.end(), assignments.begin(), assignments.end());
    return environment;
}

std::optional<TServer> StartServer(const std::string& directory) {
    int ready[2];
    if (pipe(ready) != 0) {
        return std::nullopt;
    }
    fcntl(ready[0], F_SETFD, FD_CLOEXEC); // the write end goes to the server
    const std::string log = directory + "/xvfb.log";
    const auto server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                               "2560x1600x24", "-nolisten", "tcp"},
                              EnvironmentWith({}), false, log);
    close(ready[1]);
    if (!server) {
        close(ready[0]);
        return std::nullopt;
    }
    const auto number = ReadAll(ready[0], 20000, HasLine);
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

TScratchDirectory::TScratchDirectory() {
    char pattern[] = "/tmp/frame_rate_bench-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        path = pattern;
    }
}

TScratchDirectory::~TScratchDirectory() {
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}
