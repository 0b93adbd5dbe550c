// `run_measured <program> [arguments]` runs the program with its output going to /dev/null and prints
// "<microseconds> <peak kilobytes>" of it: wall time from its start to its exit, and its peak resident
// memory. The benchmarks start programs through this small process because a child's peak as the kernel
// reports it includes the memory of the process that started it, which for the benchmark program is large.
// Exits with the program's status (1 when it could not be started or was killed).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: run_measured <program> [arguments]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        std::fprintf(stderr, "run_measured: %s not started\n", argv[1]);
        return 1;
    }
    const std::chrono::duration<double, std::micro> micros = std::chrono::steady_clock::now() - start;
    std::printf("%.0f %ld\n", micros.count(), usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
