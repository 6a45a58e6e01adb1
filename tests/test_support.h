#pragma once
// Shared helpers of the tests: a scratch directory and whole-file reads and writes.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A fresh directory under the system's temporary directory, removed at destruction.
class ScratchDir {
   public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

   private:
    std::filesystem::path path_;
};

// For a test of what a player without root's rights meets. When the tests run as root, who passes
// every permission check, runs the current test again, in a process of its own, as the user
// nobody (through setpriv), and returns true: that run's result is this test's. Returns false
// when this process is no root's: the test's body runs here.
bool RanAsNobodyInstead();

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Does something once, after a delay, on a thread of its own, unless destroyed first. For what
// must happen while the game's thread is blocked in a wait: a signal, or a watchdog that ends a
// wait a fault would make endless.
class Later {
   public:
    Later(std::chrono::milliseconds delay, std::function<void()> what)
        : thread_([this, delay, what] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!woken_.wait_for(lock, delay, [this] { return cancelled_; })) what();
          }) {}
    ~Later() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cancelled_ = true;
        }
        woken_.notify_all();
        thread_.join();
    }
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;

   private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool cancelled_ = false;
    std::thread thread_;
};
