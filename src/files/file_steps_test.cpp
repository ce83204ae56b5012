/*
 * Runs the real FileSteps on a temporary directory and checks what the disk then holds and what
 * errno says. The tests build their own FileSteps on that directory, or on a missing one below it.
 * They set up and inspect files through the fixture's writeFile, readFile and fileExists, so a
 * fault in a step cannot hide itself. Where errno is checked, the check comes straight after the
 * failing step, before another call can change it.
 */
#include "files/file_steps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <string>
#include <string_view>

#include "files/testing/files_fixture.h"

namespace {

using DataDirectoryTest = FilesTest;

TEST_F(DataDirectoryTest, DataFilesAreNamedWithinTheDirectoryAndTypedPathsFromWhereTheProgramIs) {
    writeFile("DRAW1.DAT", "111");
    FileSteps steps(directory);
    const int stored = steps.openStoredFile("DRAW1.DAT");
    EXPECT_GE(stored, 0);
    steps.close(stored);
    // A typed name is not looked for in the data directory, but a whole path is found anywhere.
    EXPECT_EQ(steps.openToRead("DRAW1.DAT"), -1);
    const int typed = steps.openToRead((directory / "DRAW1.DAT").string());
    EXPECT_GE(typed, 0);
    steps.close(typed);

    // A replacement is written, flushed and closed under a second name before the rename, so
    // DRAW1.DAT names either all of the old bytes or all of the new ones.
    const int fd = steps.create("DRAW1.DAT.new", 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(steps.write(fd, "222") && steps.flush(fd) && steps.close(fd));
    EXPECT_TRUE(steps.flushDirectory());
    EXPECT_TRUE(steps.rename("DRAW1.DAT.new", "DRAW1.DAT"));
    EXPECT_EQ(readFile("DRAW1.DAT"), "222");
    struct stat info {};
    EXPECT_TRUE(steps.linkStatus("DRAW1.DAT", info) && steps.status("DRAW1.DAT", info));
    EXPECT_TRUE(steps.mayWrite("."));
    EXPECT_TRUE(steps.remove("DRAW1.DAT"));
    EXPECT_FALSE(fileExists("DRAW1.DAT"));
}

// The lock and a checked open act on the data directory's own names and never go through a
// link; a second holder of the lock, another copy of the program, is turned away.
TEST_F(DataDirectoryTest, TheLockAndACheckedOpenStayInTheDataDirectory) {
    FileSteps steps(directory);
    // Both copies live in one process, so the lock has to belong to the open file, as with flock;
    // one owned by the process, such as fcntl's, would be granted to the second as well.
    FileSteps otherCopy(directory);
    const int held = steps.lock("LOCK");
    ASSERT_GE(held, 0);
    EXPECT_TRUE(fileExists("LOCK"));
    EXPECT_EQ(otherCopy.lock("LOCK"), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    steps.unlock(held);
    const int next = otherCopy.lock("LOCK");
    EXPECT_GE(next, 0);
    otherCopy.unlock(next);

    writeFile("target", "secret");
    ASSERT_EQ(::symlink("target", (directory / "LINK").c_str()), 0);
    EXPECT_EQ(steps.lock("LINK"), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(steps.openToCheck("LINK"), -1);
    EXPECT_EQ(errno, ELOOP);
    // Taking the lock creates a missing file, so a link to nothing shows whether that creation
    // would follow the link and leave a new file at its target.
    ASSERT_EQ(::symlink("nowhere", (directory / "DANGLING").c_str()), 0);
    EXPECT_EQ(steps.lock("DANGLING"), -1);
    EXPECT_FALSE(fileExists("nowhere"));
    ASSERT_EQ(::mkdir((directory / "DIR").c_str(), 0700), 0);
    EXPECT_EQ(steps.lock("DIR"), -1);
    EXPECT_EQ(errno, EINVAL);

    const int checked = steps.openToCheck("target");
    ASSERT_GE(checked, 0);
    char byte = 0;
    EXPECT_EQ(steps.readAt(checked, &byte, 1, 0), 1);
    EXPECT_EQ(byte, 's');
    steps.close(checked);
    EXPECT_EQ(FileSteps((directory / "gone").string()).lock("LOCK"), -1);
}

TEST_F(DataDirectoryTest, AMappedFileCutShortFailsToLoadInsteadOfFaulting) {
    // Three blocks of 4096 and five bytes over, 12293 in all, so the mapping ends partway into a
    // page.
    const std::string bytes(3 * 4096 + 5, '7');
    writeFile("DRAW1.DAT", bytes);
    FileSteps steps(directory);
    const int fd = steps.openDataFile("DRAW1.DAT");
    ASSERT_GE(fd, 0);
    const std::span<const char> mapped = steps.mapToRead(fd, 0, bytes.size());
    ASSERT_EQ(mapped.size(), bytes.size());
    ASSERT_TRUE(steps.loadMapped(fd, mapped.subspan(4097, 9000)));
    EXPECT_EQ(std::string_view(mapped.data(), mapped.size()), bytes);

    ASSERT_EQ(::truncate((directory / "DRAW1.DAT").c_str(), 4096), 0);
    EXPECT_TRUE(steps.loadMapped(fd, mapped.first(4096)));
    EXPECT_FALSE(steps.loadMapped(fd, mapped.subspan(4097, 9000)));
    // The last byte is at offset 12292, past the new end at 4096. Reading it straight from the
    // mapping would raise SIGBUS, so loadMapped has to report it.
    EXPECT_FALSE(steps.loadMapped(fd, mapped.last(1)));
    steps.unmap(mapped);
    steps.close(fd);

    // A file the system cannot map, such as a pipe, gives nothing to read.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_TRUE(steps.mapToRead(pipeEnds[0], 0, 4096).empty());
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST_F(DataDirectoryTest, ADirectoryThatIsNotThereFailsEveryStepOnADataFile) {
    // Building the steps on a missing directory succeeds; the failure shows up at the steps, and
    // create must not make the directory on its way.
    FileSteps steps((directory / "gone").string());
    struct stat info {};
    EXPECT_EQ(steps.openDataFile("BATCH.DAT"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(steps.openInPlace("BATCH.DAT"), -1);
    EXPECT_EQ(steps.create("BATCH.DAT", 0644), -1);
    EXPECT_FALSE(steps.linkStatus("BATCH.DAT", info));
    EXPECT_FALSE(steps.flushDirectory());
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(fileExists("BATCH.DAT"));
    EXPECT_FALSE(fileExists("gone"));
}

}  // namespace
