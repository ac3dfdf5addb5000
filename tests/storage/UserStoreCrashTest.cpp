/*
 * Kills a writing process at random moments and checks that the store on disk is always one whole
 * generation, not a mix of two. Each round forks a child that flushes numbered generations and
 * reports each finished one through a pipe; the parent waits for progress, sleeps a random time,
 * sends SIGKILL and reopens the same directory. The generation found there becomes the baseline of
 * the next round, whose child counts on from it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "TempDir.h"
#include "engine/storage/UserStore.h"
#include "engine/testing/EngineReset.h"

using engine::UserStore;

namespace {

constexpr int kKeysPerGeneration = 24;

std::string keyName(int i) { return "gen_key_" + std::to_string(i); }
std::string textFor(int gen) { return "generation " + std::to_string(gen) + std::string(64, '#'); }

// Child: flushes generation after generation and reports each completed one on the pipe.
[[noreturn]] void runWriter(const std::string& dir, int reportFd) {
    UserStore::setDataDirectory(dir);
    UserStore* s = UserStore::getInstance();
    int gen = s->getIntegerForKey("gen", 0);
    for (;;) {
        ++gen;
        for (int i = 0; i < kKeysPerGeneration; ++i) s->setIntegerForKey(keyName(i).c_str(), gen);
        s->setStringForKey("gen_text", textFor(gen));
        s->setBoolForKey("gen_odd", gen % 2 == 1);
        s->setIntegerForKey("gen", gen);
        // The exit codes 3 and 4 show up in the parent's WIFSIGNALED message; _exit leaves the
        // test framework's exit handlers and buffered output, inherited through the fork,
        // untouched.
        if (!s->flush()) _exit(3);
        if (write(reportFd, &gen, sizeof gen) != static_cast<ssize_t>(sizeof gen)) _exit(4);
    }
}

// Reads every report in the pipe; returns the highest generation seen (or `last`).
int drainReports(int fd, int last) {
    // The read end is non-blocking, so an empty pipe returns -1 and a closed one 0; either ends
    // the loop.
    int gen = 0;
    while (read(fd, &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen)) last = std::max(last, gen);
    return last;
}

// Blocks until at least one report arrives (the child is in its flush loop) or the timeout.
bool waitForReport(int fd, int* last) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        int seen = drainReports(fd, *last);
        if (seen > *last) {
            *last = seen;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

TEST(UserStoreCrash, WriterKilledDuringFlushLeavesLastCompletedGeneration) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const unsigned seed = static_cast<unsigned>(std::random_device{}());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 6000);

    int lastReported = 0;
    int killedAfterProgress = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        engine::test_seam::closeStoreWithoutFlush();  // no open connection may cross the fork
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);

        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runWriter(dir.path(), fds[1]);
        }
        // Leaves the child as the pipe's one writer.
        close(fds[1]);
        const int before = lastReported;
        ASSERT_TRUE(waitForReport(fds[0], &lastReported)) << "writer made no progress";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with status " << WEXITSTATUS(status);
        // Reports sent before the kill stay in the pipe after the child's death, so a last drain
        // after waitpid gets them all.
        lastReported = drainReports(fds[0], lastReported);
        close(fds[0]);
        // A child resuming at 10 first reports 11; only 12 or more proves that it was still
        // flushing after the wait ended.
        if (lastReported > before + 1) ++killedAfterProgress;

        UserStore::setDataDirectory(dir.path());
        UserStore* s = UserStore::getInstance();
        ASSERT_TRUE(s->isPersistent());
        const int gen = s->getIntegerForKey("gen", -1);
        // The kill may land after a flush completed but before its report went out.
        ASSERT_GE(gen, lastReported);
        // If 13 was the last report and the child died between flush and write, the store holds
        // 14. It can't hold 15, since 14 would have been reported first.
        ASSERT_LE(gen, lastReported + 1);
        for (int i = 0; i < kKeysPerGeneration; ++i)
            ASSERT_EQ(s->getIntegerForKey(keyName(i).c_str(), -1), gen) << keyName(i);
        ASSERT_EQ(s->getStringForKey("gen_text", ""), textFor(gen));
        // The default is the opposite of the expected value, so a missing key fails too.
        ASSERT_EQ(s->getBoolForKey("gen_odd", gen % 2 == 0), gen % 2 == 1);
        // The stored number may be one ahead of the reports, and the next child starts from the
        // stored one.
        lastReported = gen;
    }
    engine::test_seam::closeStoreWithoutFlush();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("60 kills in %.2f s, final generation %d, %d rounds with several flushes\n", seconds, lastReported,
                killedAfterProgress);
    EXPECT_GT(killedAfterProgress, 0) << "kills never landed after more than one flush";
}

}  // namespace
