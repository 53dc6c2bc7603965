// "help": in process over the shipped help, and through the built program, which finds the
// help in its add-in's folder by itself.
#include "cli/ProgramSupport.h"

#include "platform/HelpTopics.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

const std::string AddInFolder = DataPath("../../share/zelvo");
// Built from AddInFolder, which must stay above it: globals of one source file are initialised in
// the order they are defined.
const std::string TopicsFolder = AddInFolder + "/help";

// An empty list runs "help" alone, whereas a list holding an empty string passes an empty topic
// name; the two behave differently.
testing_support::ProgramRun Help(const std::vector<std::string>& topic,
                                 const std::string& home = AddInFolder) {
    std::vector<std::string> args{"help"};
    args.insert(args.end(), topic.begin(), topic.end());
    return RunInProcess(args, {"ZELVO_HOME=" + home});
}

TEST(HelpCommandTest, WithoutATopicListsTheTopicsWithTheirTitles) {
    const auto run = Help({});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Titles line up in one column, two spaces after the longest name: desktop-host has 12
    // characters, so the titles start after 14. A longer topic name would move them all.
    EXPECT_EQ(run.out, "overview      The Zelvo System\n"
                       "desktop-host  The desktop host and its Add-In Manager\n"
                       "rivu-vado     Rivu-Vado, the copy tool\n"
                       "tags          Tags and their rules\n"
                       "merging       Where copied code goes\n"
                       "plinth        Plinth Form Designer, the form generator\n"
                       "commands      The commands\n"
                       "messages      Messages and what they mean\n");
}

// What the terminal prints is the file the viewer shows, which opens with the title the list
// gives it, underlined, and keeps to plain text of 80 columns.
TEST(HelpCommandTest, EachTopicPrintsItsFile) {
    for (const zelvo::HelpTopic& topic : zelvo::HelpTopics()) {
        SCOPED_TRACE(std::string(topic.Name));
        const std::string file = ReadBytes(zelvo::HelpTopicFile(TopicsFolder, topic));
        const auto run = Help({std::string(topic.Name)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Compared byte for byte, so the command may add no heading or trailing newline of its
        // own.
        EXPECT_EQ(run.out, file);

        std::istringstream lines(file);
        std::string title;
        std::string underline;
        std::getline(lines, title);
        std::getline(lines, underline);
        EXPECT_EQ(title, topic.Title);
        // The underline is exactly as long as the title, so changing a title means changing this
        // line of its file as well.
        EXPECT_EQ(underline, std::string(title.size(), '='));
        int number = 2;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            EXPECT_LE(line.size(), 80U) << "line " << number;
            for (const char c : line) {
                // Tabs fail here, and so does a carriage return, because getline removes the
                // newline alone. Help files therefore need plain newline endings.
                EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << number << ": " << line;
            }
        }
    }
}

TEST(HelpCommandTest, TopicNamesIgnoreLetterCase) {
    const auto run = Help({"Rivu-Vado"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ReadBytes(TopicsFolder + "/rivu-vado.txt"));
}

// No topic file lies in the help's folder that the list does not name.
TEST(HelpCommandTest, EveryFileOfTheHelpIsATopic) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(TopicsFolder)) {
        files.insert(entry.path().filename().string());
    }
    std::set<std::string> topics;
    for (const zelvo::HelpTopic& topic : zelvo::HelpTopics()) {
        topics.insert(std::string(topic.Name) + ".txt");
    }
    // Equal sets check both directions: a file without a topic fails, and so does a topic without
    // its file.
    EXPECT_EQ(files, topics);
}

TEST(HelpCommandTest, AnUnknownTopicIsAUsageErrorThatNamesIt) {
    // "tags.txt" is refused although that file exists, as a topic goes by its name without the
    // extension. The empty name is refused too and does not fall back to the list.
    for (const std::string topic : {"nope", "", "tags.txt"}) {
        SCOPED_TRACE(topic);
        const auto run = Help({topic});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "help " + topic + ": no such topic (Zelvo32 help lists them)\n");
    }
}

TEST(HelpCommandTest, ATopicMissingFromTheAddInFolderIsReported) {
    const TempDir home;
    // The folder is made but left empty, so that what is missing is the topic's file and not the
    // folder around it.
    std::filesystem::create_directory(home.File("help"));
    const auto run = Help({"tags"}, home.path().string());
    // The topic name is valid, so this is a failure while reading, with exit code 1, not the usage
    // error of an unknown topic.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Fatal Error.  Application Teminating.\n"
                       "Run-time Error :File not found\n"
                       "Source :Zlv32\n"
                       "while reading the help topic " +
                           home.File("help/tags.txt") + "\n");
}

// The program finds the help in share/zelvo beside its own folder.
TEST(HelpCommandTest, TheBuiltProgramFindsItsHelp) {
    // ZELVO_HOME chooses the add-in's folder, so a value from the surrounding environment would
    // keep the program from searching by itself. The object has a name so that it lasts until the
    // test ends.
    const testing_support::ScopedEnv noHome({"ZELVO_HOME"});
    const auto run = RunProgram(ZELVO16_PROGRAM, {"help", "plinth"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ReadBytes(TopicsFolder + "/plinth.txt"));
}

} // namespace
