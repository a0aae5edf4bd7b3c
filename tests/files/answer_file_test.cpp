// The answers file: how answers are written and read back, and how a replay hands them out.
#include "files/answer_file.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>

#include "test_support.hpp"

TEST(AnswerFile, EveryAnswerReadsBackAsItWasTyped) {
  struct Case {
    std::string answer;
    std::string line;  // as written
  };
  const Case cases[] = {
      {"", ""},
      {"plain answer", "plain answer"},
      {"#1 Mine Road", "\\#1 Mine Road"},                // would read as a question
      {"\\\\server\\share", "\\\\x5C\\x5Cserver\\x5Cshare"},  // would read as an escape
      {"tab\there", "\\tab\\x09here"},
      {std::string("nul\0end", 7), "\\nul\\x00end"},
      {"\x1b[2J", "\\\\x1B[2J"},
      {"back\\slash", "back\\slash"},                    // not at the start: as it stands
      {"caf\xc3\xa9", "caf\xc3\xa9"},                      // bytes from 128 up: as they stand
      {"\\x41", "\\\\x5Cx41"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeAnswer(c.answer), c.line) << c.line;
    EXPECT_EQ(decodeAnswer(encodeAnswer(c.answer)), c.answer) << c.line;
  }
  EXPECT_EQ(decodeAnswer("\\not \\xZZ an escape"), "not \\xZZ an escape");
}

TEST(AnswerFile, KeptAnswersFollowTheirQuestions) {
  const std::string file =
      "#! notes are never played\r\n"
      "# problem title\r\n"
      "Title\r\n"
      "#! refused: abc\n"
      "# number of vents\n"
      "\\#2\n"
      "answer with no question\n"
      "# a question with no answer\n"
      "# the last question\n";
  const std::vector<KeptAnswer> kept = parseAnswers(file);
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept[0].label, "problem title");
  EXPECT_EQ(kept[0].answer, "Title");
  EXPECT_EQ(kept[1].answer, "#2");
  EXPECT_EQ(kept[2].label, std::nullopt);
  EXPECT_EQ(kept[2].answer, "answer with no question");
  EXPECT_EQ(kept[3].label, "a question with no answer");
  EXPECT_EQ(kept[3].answer, std::nullopt);
  EXPECT_EQ(kept[4].label, "the last question");
}

TEST(AnswerFile, AReplayStopsAtTheFirstAnswerMissingRefusedOrForAnotherQuestion) {
  const std::vector<KeptAnswer> kept = {{"a", "1"}, {"b", "2"}, {"c", std::nullopt}, {"d", "4"}};
  {
    AnswerReplay replay(kept);
    EXPECT_EQ(replay.next("a"), "1");
    EXPECT_EQ(replay.next("b"), "2");
    EXPECT_EQ(replay.next("c"), std::nullopt);
    EXPECT_EQ(replay.whyStopped(), "no kept answer for this question");
    EXPECT_EQ(replay.next("d"), std::nullopt);  // stopped for good
    EXPECT_EQ(replay.unused(), 1u);
  }
  {
    AnswerReplay replay(kept);
    EXPECT_EQ(replay.next("b"), std::nullopt);
    EXPECT_EQ(replay.whyStopped(), "the next kept answer is for another question");
    EXPECT_EQ(replay.detail(), "the next kept answer follows \"a\", not \"b\"");
  }
  {
    AnswerReplay replay({{std::nullopt, ""}, {std::nullopt, "F"}});  // a plain answers file
    EXPECT_EQ(replay.next("a"), std::nullopt);
    EXPECT_EQ(replay.whyStopped(), "the next kept answer names no question");
  }
  {
    AnswerReplay replay(kept);
    EXPECT_EQ(replay.next("a"), "1");
    replay.refused("1");
    EXPECT_EQ(replay.whyStopped(), "the kept answer \"1\" was refused");
    EXPECT_EQ(replay.next("b"), std::nullopt);
  }
  {
    AnswerReplay replay(std::vector<KeptAnswer>{});
    EXPECT_EQ(replay.next("a"), std::nullopt);
    EXPECT_EQ(replay.whyStopped(), "the kept answers have ended");
  }
}

TEST(AnswerFile, TheRecorderWritesEachAnswerAfterItsQuestionAndTheRefusedAsNotes) {
  ScopedTempDir dir;
  {
    AnswerFileRecorder recorder(OwnedFd(::open("kept.txt", O_WRONLY | O_CREAT | O_EXCL, 0644)));
    recorder.refused("number of vents", "two\x1b");
    recorder.accepted("number of vents", "2");
    recorder.accepted("company name", "#1 Co");
  }
  const std::string kept = readFile("kept.txt");
  EXPECT_EQ(kept.rfind("#! RADOVEX answers", 0), 0u);
  EXPECT_NE(kept.find("\n#! refused: two\\x1B\n# number of vents\n2\n# company name\n\\#1 Co\n"), std::string::npos);
  const std::vector<KeptAnswer> back = parseAnswers(kept);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].answer, "#1 Co");
}

// Following the dialogue, a replay looks for a question's answer further on within the vent of
// the next kept answer (or the questions of no vent it stands in), up to the first question of
// another: never past the next vent's first question.
TEST(AnswerFile, AReplayThatFollowsTheDialogueLooksOnlyWithinTheVentOrSection) {
  const std::vector<KeptAnswer> kept = {{"Vent 1: a", "1"}, {"Vent 1: b", "2"}, {"air", "3"},
                                        {"Vent 2: a", "4"}, {"Vent 2: b", "5"}, {"Vent 2: c", std::nullopt}, {"end", "6"}};
  AnswerReplay replay(kept);
  replay.followTheDialogue();
  EXPECT_EQ(replay.next("Vent 1: b"), "2");     // "Vent 1: a" skipped
  EXPECT_EQ(replay.next("Vent 2: b"), std::nullopt);  // past "Vent 2: a", the next section's first: typed
  EXPECT_FALSE(replay.stopped());
  EXPECT_EQ(replay.next("Vent 2: a"), "4");     // "air" skipped: the first question after it matched
  EXPECT_EQ(replay.next("Vent 9: new"), std::nullopt);
  EXPECT_EQ(replay.next("Vent 2: b"), "5");
  EXPECT_EQ(replay.next("Vent 2: c"), std::nullopt);  // kept with no answer: typed, and on it goes
  EXPECT_FALSE(replay.stopped());
  EXPECT_EQ(replay.next("end"), "6");
  EXPECT_EQ(replay.next("more"), std::nullopt);
  EXPECT_EQ(replay.whyStopped(), "the kept answers have ended");
  std::vector<std::string> skipped;
  for (const KeptAnswer& k : replay.skipped()) skipped.push_back(*k.label + "=" + *k.answer);
  EXPECT_EQ(skipped, (std::vector<std::string>{"Vent 1: a=1", "air=3"}));
  EXPECT_EQ(replay.answersTo("Vent 2: b"), std::vector<std::string>{"5"});
  EXPECT_EQ(ventOf("Vent 12: release height (meters): change the LOW value? (Y/N)"), "Vent 12");
  EXPECT_EQ(ventOf("Ventilation: on"), "");
}
