/*
 * Runs a program through the measuring wrapper, which sends its time and peak memory back over a
 * pipe, and hands out data folders that last until the benchmark program exits.
 */
#include "bench/Process.h"

#include "support/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>

extern char** environ;

namespace bench {

std::optional<ProcessRun> runProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(MAKEOVER_RUN_MEASURED)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // While the parent holds this write end open, a child that prints nothing would leave fscanf
    // waiting for an end of file that never comes.
    close(pipeEnds[1]);
    ProcessRun run;
    FILE* output = fdopen(pipeEnds[0], "r");
    const bool read = output && std::fscanf(output, "%lf %ld", &run.micros, &run.peakKilobytes) == 2;
    if (output) {
        std::fclose(output);
    } else {
        close(pipeEnds[0]);
    }
    int status = 0;
    // A failed spawn stops here before waitpid, where a child id of 0 would mean any child of the
    // process group. The read is tested after the wait, so a child with unreadable output is still
    // reaped.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !read || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: %s failed\n", arguments.front().c_str());
        return std::nullopt;
    }
    return run;
}

std::string freshDataFolder() {
    // Each folder lives until the benchmark program exits, which removes it.
    static std::deque<support::TempFolder> folders;
    // A deque grows without moving its elements, so earlier folders stay put.
    const std::string& folder = folders.emplace_back().path();
    if (folder.empty()) {
        std::fprintf(stderr, "bench: no data folder under %s\n", std::filesystem::temp_directory_path().c_str());
        std::exit(1);
    }
    return folder;
}

} // namespace bench
