// Helpers shared by the store tests: a scratch directory, captured log lines and raw SQLite access.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace storetest {

class ScratchDir {
  public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hs-store-XXXXXX").string();
        _path = mkdtemp(tmpl.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::string file(const std::string& name) const { return _path + "/" + name; }
    const std::string& path() const { return _path; }
    // Names of the entries in the directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(_path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string _path;
};

class LogCapture {
  public:
    LogCapture() {
        _old = eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { eng::setLogSink(std::move(_old)); }
    std::vector<std::string> lines;

  private:
    eng::LogSink _old;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a database file with a connection of its own; returns the first column of the
// first row (empty when there is none) or "error: ..." when SQLite fails.
inline std::string rawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        result = "error: open";
    } else {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = sql.c_str();
        int rc = SQLITE_OK;
        while (rc == SQLITE_OK && tail && *tail) {
            rc = sqlite3_prepare_v2(db, tail, -1, &stmt, &tail);
            if (rc != SQLITE_OK) break;
            if (!stmt) break;
            int step = sqlite3_step(stmt);
            if (step == SQLITE_ROW && result.empty()) {
                const auto* text = sqlite3_column_text(stmt, 0);
                result = text ? reinterpret_cast<const char*>(text) : "";
            } else if (step != SQLITE_ROW && step != SQLITE_DONE) {
                rc = step;
            }
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
        if (rc != SQLITE_OK) result = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_close_v2(db);
    return result;
}

// One kill -9 trial: `child` runs in a forked process and writes an int to the pipe it is given
// after every finished save; it never returns. The child is killed `delayUs` after it starts,
// or after its first report when `waitForFirstReport`. Returns the last number it reported
// (-1: none), or nothing, with a test failure, when the child stopped by itself.
inline std::optional<int> runUntilKilled(const std::function<void(int reportFd)>& child,
                                         bool waitForFirstReport, useconds_t delayUs) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        child(fds[1]);
        _exit(5);
    }
    close(fds[1]);
    int reported = -1, n;
    if (waitForFirstReport && read(fds[0], &n, sizeof n) == sizeof n) reported = n;
    usleep(delayUs);
    kill(pid, SIGKILL);
    int status = 0;
    bool killed = waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
    while (read(fds[0], &n, sizeof n) == sizeof n)
        reported = n;
    close(fds[0]);
    if (!killed) {
        ADD_FAILURE() << "the child stopped by itself, status " << status;
        return std::nullopt;
    }
    return reported;
}

}  // namespace storetest
