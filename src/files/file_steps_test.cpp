#include "files/file_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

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

TEST_F(DataDirectoryTest, ADirectoryThatIsNotThereFailsEveryStepOnADataFile) {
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
