// A real WebDAV server on a loopback port for the game services' tests: tests/tools/webdav_server.py
// (Python's standard library only), started in a fresh folder with a password file, stopped with the
// fixture. The test reads the files it holds straight from that folder and switches its faults on.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zimbor::testing {

class WebDavTestServer {
 public:
  static constexpr const char* USER = "zimbor-player";
  static constexpr const char* PASSWORD = "app-password-7Qz";

  WebDavTestServer() {
    std::random_device random;
    _folder = std::filesystem::temp_directory_path() / ("zimbor-webdav-" + std::to_string(random()));
    std::filesystem::create_directories(_folder / "files");
    std::ofstream(_folder / "password") << PASSWORD;
    std::filesystem::permissions(_folder / "password", std::filesystem::perms::owner_read);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string script = std::string(ZIMBOR_TEST_DATA_DIR) + "/../tools/webdav_server.py";
    const std::string root = (_folder / "files").string();
    const std::string passwordFile = (_folder / "password").string();
    std::vector<std::string> args = {"python3",         script,       "--root", root, "--user", USER,
                                     "--password-file", passwordFile, "--cors"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&_pid, "python3", &actions, nullptr, argv.data(), environ) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    FILE* out = fdopen(pipeEnds[0], "r");
    char line[64] = {};
    if (out && std::fgets(line, sizeof line, out)) std::sscanf(line, "port %d", &_port);
    if (out) std::fclose(out);
  }

  ~WebDavTestServer() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  bool IsRunning() const { return _pid > 0 && _port > 0; }
  int GetPort() const { return _port; }
  // The WebDAV folder an account points at.
  std::string GetAddress() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
  // Where the server keeps what a path names.
  std::filesystem::path FileOf(const std::string& path) const { return _folder / "files" / path; }
  std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) const {
    std::ifstream in(FileOf(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // One of the faults the script knows ("slow", "huge", "garbage", "redirect", "cut-put",
  // "unauthorized"), or "none"; set with curl, which the test machine has.
  void SetFault(const std::string& fault) const {
    const std::string command =
        "curl -s -X POST -o /dev/null http://127.0.0.1:" + std::to_string(_port) + "/__fault/" + fault;
    [[maybe_unused]] int status = std::system(command.c_str());
  }

  // Stops the server for good (the server gone mid-game).
  void Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = 0;
  }

 private:
  std::filesystem::path _folder;
  pid_t _pid = 0;
  int _port = 0;
};

}  // namespace zimbor::testing
