/*
 * Checks the power cut model itself: small programs run on ScriptedFileSteps until the power goes,
 * and what then stands in the directory is compared with what a disk may keep. The first test runs
 * a table of programs, each once to count its steps and once with the cut placed just after them.
 * The second moves the cut through one program and checks the verdict of outlasts. A step's number
 * is its place in the program, from 1, and both the cut and the lying flushes are given by it.
 */
#include "files/testing/power_cut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "files/testing/files_fixture.h"

namespace {

using Files = std::map<std::string, std::string>;

class PowerCutTest : public FilesTest {
protected:
    // Takes in the whole directory, so a file left over fails the comparison just as a missing or
    // altered one does.
    Files standing() const {
        Files found;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            found[entry.path().filename()] = readFile(entry.path().filename());
        return found;
    }
};

// Each program writes into a directory holding OLD = "old", then the power goes at the step
// after its last.
struct Case {
    const char* what;
    std::function<void(FileSteps&)> program;
    // Written as {operations that last, block size}: {1} keeps the first waiting operation on a
    // name, {2} only the second, {0, 4} none but tears unflushed data at blocks of 4, and {} loses
    // everything not flushed.
    LastingFiles::Cut cut;
    Files left;
    // Numbers of the flushes, of a file or of the directory, that report success although nothing
    // reached the disk.
    std::set<int> lyingFlushes = {};
};

// Takes four steps with the flush and three without: create, write, flush, close. The numbers in
// the tables depend on this, so a step added here shifts them.
void writeFresh(FileSteps& steps, const std::string& name, const std::string& bytes, bool flush) {
    const int fd = steps.create(name, 0644);
    steps.write(fd, bytes);
    if (flush) steps.flush(fd);
    steps.close(fd);
}

// Writes from offset 0 without emptying the file first, so "new" covers "old" exactly. With the
// flush it is step 3, after openInPlace and writeAt.
void writeOld(FileSteps& steps, const std::string& bytes, bool flush) {
    const int fd = steps.openInPlace("OLD");
    steps.writeAt(fd, 0, bytes);
    if (flush) steps.flush(fd);
    steps.close(fd);
}

TEST_F(PowerCutTest, WhatWasNotFlushedIsLostAndWhatWasStays) {
    // Sixteen bytes that differ from "old" at the first one: halfway is 8, already a boundary of
    // 4-byte blocks, so the torn file holds the first 8.
    const std::string longer = "abcdefghijklmnop";
    const std::vector<Case> cases = {
        {"a write not flushed",
         [](FileSteps& s) { writeOld(s, "new", false); },
         {},
         {{"OLD", "old"}}},
        {"a flushed write", [](FileSteps& s) { writeOld(s, "new", true); }, {}, {{"OLD", "new"}}},
        {"a write torn at a block",
         [&](FileSteps& s) { writeOld(s, longer, false); },
         {0, 4},
         {{"OLD", "abcdefgh"}}},
        {"a flushed create, the directory not",
         [](FileSteps& s) { writeFresh(s, "A", "a", true); },
         {},
         {{"OLD", "old"}}},
        {"a flushed create that reached the disk all the same",
         [](FileSteps& s) { writeFresh(s, "A", "a", true); },
         {1},
         {{"OLD", "old"}, {"A", "a"}}},
        {"a create whose data was not flushed",
         [](FileSteps& s) { writeFresh(s, "A", "a", false); },
         {1},
         {{"OLD", "old"}, {"A", ""}}},
        {"a create with the directory flushed",
         [](FileSteps& s) {
             writeFresh(s, "A", "a", true);
             s.flushDirectory();
         },
         {},
         {{"OLD", "old"}, {"A", "a"}}},
        {"a rename over a file",
         [](FileSteps& s) {
             // The directory flush settles the create, which leaves the rename as the only waiting
             // operation; the empty cut undoes it, and both names come back.
             writeFresh(s, "A", "a", true);
             s.flushDirectory();
             s.rename("A", "OLD");
         },
         {},
         {{"OLD", "old"}, {"A", "a"}}},
        {"a rename kept while the create it moves was lost",
         [](FileSteps& s) {
             // The create waits as bit 0 and the rename as bit 1. Keeping only bit 1 means A never
             // stands, yet OLD still gets the file made as A.
             writeFresh(s, "A", "a", true);
             s.rename("A", "OLD");
         },
         {2},
         {{"OLD", "a"}}},
        {"a rename made to last",
         [](FileSteps& s) {
             writeFresh(s, "A", "a", true);
             s.rename("A", "OLD");
             s.flushDirectory();
         },
         {},
         {{"OLD", "a"}}},
        {"a flushed write the disk lied about",
         [](FileSteps& s) { writeOld(s, "new", true); },
         {},
         {{"OLD", "old"}},
         {3}},
        {"a rename kept over a create whose directory flush the disk lied about",
         [](FileSteps& s) {
             // Step 5 is the directory flush. As it lied, the create still waits beside the
             // rename, so the rename is bit 1 and not bit 0.
             writeFresh(s, "A", "a", true);
             s.flushDirectory();
             s.rename("A", "OLD");
         },
         {2},
         {{"OLD", "a"}},
         {5}},
        {"a removal", [](FileSteps& s) { s.remove("OLD"); }, {}, {{"OLD", "old"}}},
        {"a removal after a write not flushed",
         [](FileSteps& s) {
             writeOld(s, "new", false);
             s.remove("OLD");
         },
         {},
         {{"OLD", "old"}}},
        {"a removal made to last",
         [](FileSteps& s) {
             s.remove("OLD");
             s.flushDirectory();
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            std::filesystem::remove(entry);
        writeFile("OLD", "old");
        // With no target step this run goes through to the end, and taken then tells how many
        // steps the program has. Its changes are undone below, so the second run starts from the
        // same directory.
        ScriptedFileSteps dryRun{directory};
        c.program(dryRun);
        writeFile("OLD", "old");
        std::filesystem::remove(directory / "A");
        ScriptedFileSteps steps(directory, static_cast<int>(dryRun.taken.size()) + 1,
                                ScriptedFileSteps::Mode::powerCut);
        steps.powerCut = c.cut;
        steps.lyingFlushes = c.lyingFlushes;
        c.program(steps);
        // The step after the program's last is where the power goes.
        EXPECT_THROW(steps.openStoredFile("OLD"), SimulatedCrash) << c.what;
        EXPECT_TRUE(steps.powerWasCut()) << c.what;
        EXPECT_EQ(standing(), c.left) << c.what;
        // Nothing the dead program still tries reaches the disk.
        EXPECT_EQ(steps.create("B", 0644), -1) << c.what;
        EXPECT_FALSE(fileExists("B")) << c.what;
    }
}

TEST_F(PowerCutTest, TellsWhetherAStepOutlastsTheCut) {
    writeFile("OLD", "old");
    struct Row {
        int cutAt;
        Outlasts rename;
    };
    // 1 create, 2 write, 3 flush, 4 close, 5 rename, 6 flushDirectory
    for (const Row& row :
         {Row{5, Outlasts::never}, Row{6, Outlasts::perhaps}, Row{7, Outlasts::surely}}) {
        // The rows share one directory: after each cut A is gone and OLD stands, so the next row
        // can create A again.
        ScriptedFileSteps steps(directory, row.cutAt, ScriptedFileSteps::Mode::powerCut);
        try {
            writeFresh(steps, "A", "a", true);
            steps.rename("A", "OLD");
            steps.flushDirectory();
            steps.openStoredFile("OLD");
        } catch (const SimulatedCrash&) {
        }
        ASSERT_TRUE(steps.powerWasCut()) << row.cutAt;
        EXPECT_EQ(outlasts(steps, "rename OLD"), row.rename) << row.cutAt;
        // The stopped step does not count as waiting. Cut at 5, only the create waits; at 6, the
        // create and the rename; at 7, the directory flush has cleared both.
        EXPECT_EQ(steps.operationsWaitingAtTheCut(), row.cutAt == 7   ? 0u
                                                     : row.cutAt == 6 ? 2u
                                                                      : 1u)
            << row.cutAt;
    }
}

}  // namespace
