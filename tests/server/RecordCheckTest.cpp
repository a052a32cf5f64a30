// The server's one-pass record reader must take exactly the texts the game's own reader
// (nlohmann::json, then run/RecordJson.h) takes, refuse the others with the same message, and
// read what it takes into the same record.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/PlayerDataJson.h"
#include "run/StageGameDataJson.h"
#include "server/RecordCheck.h"
#include "server/RecordTextReader.h"

namespace {

// A run record that uses a wide range of members at once: items and keys given both by number and
// by name, nested objects, lists, fractions and a negative amount. The adjacent literals join into
// one line, which matters because line breaks are refused.
constexpr std::string_view kRun =
    R"({"HaveItems":[{"item":20,"GetGoldFlag":true,"TurnIndex":36,"Multiple":1.5,"PlusGold":0,)"
    R"("EternalPlusGold":3,"Stack":3},{"item":"Slime","TurnIndex":2}],"HaveTreasures":[{"treasure":30,)"
    R"("Gold":45,"PlusItems":[2007,"Key"],"Turn":53,"Stack":4}],"State":1,"StateData":{"Select_Item":)"
    R"([20,9],"Select_Treasure":[]},"NowJob":1,"GameMoney":-1234,"ExperienceCount":{"Item_Add":40,)"
    R"("3":2},"MultipleRarePercet":{"Rare":1.5},"LogData":{"SpinCount":48,"Game_AddItems":{"Coin":3,)"
    R"("Slime":6},"Game_RemoveItems":{"Key":1}}})";
// The same for a profile, with a date, flags and counts by name. Both records are also the
// starting texts for the random edits at the end.
constexpr std::string_view kProfile =
    R"({"JobExperience":{"Adventurer":12840,"Priest":5520},"Adventurer_StageClearCount":{"Easy":6},)"
    R"("PlayerQuestData":{"Quests":[{"quest":0,"Count":3,"RefreshFlag":true}],)"
    R"("QuestTime":"2026-12-24T09:30:00"},"JobStoryFlags":{"Adventurer":true},"TutorialFlag":true,)"
    R"("PlayCount":31})";

// What the server accepted before it read records in one pass: the game's reader on a document.
template <typename T>
bool GameReaderTakes(std::string_view text, T& read, std::string& error) {
    // Checked ahead of the parser, because the text may be perfectly good JSON and still be
    // refused: {"GameMoney":1} followed by a line feed is one such case, "<br>" inside a string
    // another. The order of the checks decides which message a text with two faults gets.
    if (text.find_first_of("\r\n") != std::string_view::npos || text.find("<br>") != std::string_view::npos) {
        error = "the record must be written on one line";
        return false;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value and not
    // as a throw.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "the record is not valid JSON";
        return false;
    }
    // "[]" and "null" get this far, since they are valid JSON, and need a message of their own.
    if (!json.is_object()) {
        error = "the record must be a JSON object";
        return false;
    }
    return FromJson(json, read, error);
}

// The unnamed pointer is never read; its type alone picks this overload or the one for profiles,
// so that the template below can call both by one name.
bool ServerTakes(std::string_view text, const StageGameData*, std::string& error) {
    return record_check::IsStageGameData(text, error);
}
bool ServerTakes(std::string_view text, const PlayerData*, std::string& error) {
    return record_check::IsPlayerData(text, error);
}

// Both readers on one text: the same verdict, the same message, and (when taken) the same record.
template <typename T>
void ExpectSameVerdict(std::string_view text) {
    // Takes the game's reader as the measure, so the tables below hold only texts and no expected
    // results. When the game's reader changes its mind about a text, the server's has to follow.
    T byGame;
    std::string gameError;
    const bool gameTakes = GameReaderTakes(text, byGame, gameError);
    std::string serverError;
    const bool serverTakes = ServerTakes(text, static_cast<const T*>(nullptr), serverError);
    // With differing verdicts there is nothing further to compare. The assertion leaves only this
    // function, not the test that called it, so a caller that wants to stop must ask for itself.
    ASSERT_EQ(serverTakes, gameTakes)
        << text << "\ngame reader: " << gameError << "\nserver: " << serverError;
    // After a refusal the record may be partly filled and is not compared; the message is what
    // counts, as it must name the same fault.
    if (!gameTakes) {
        EXPECT_EQ(serverError, gameError) << text;
        return;
    }
    T byServer;
    std::string error;
    // Reads the text again, this time keeping the record, since the check above gives only a
    // verdict. Read must be the outcome for each text the game takes.
    ASSERT_EQ(RecordTextReader::Read(text, byServer, error), RecordTextReader::Result::Read) << text;
    // Both records are written out again and compared as text, which covers the members that
    // ToJson writes and shows the difference in the failure message.
    EXPECT_EQ(ToJson(byServer).dump(), ToJson(byGame).dump()) << text;
}

TEST(RecordCheckTest, RunTextsAreJudgedAsTheGamesReaderJudgesThem) {
    const std::string run(kRun);
    // Many cases sit in pairs on either side of a limit: 2147483647 and 2147483648 for 32-bit
    // integers, 18446744073709551615 and the number after it for unsigned 64-bit ones, beyond
    // which nlohmann::json stores a double. Others repeat a member in both orders, since a
    // one-pass reader meets the losing value first in one and last in the other. The byte
    // sequences include overlong, surrogate, out-of-range and cut-off UTF-8, and the 5000 brackets
    // test deep nesting.
    const std::string cases[] = {
        run,
        "{}",
        "\xEF\xBB\xBF{}",  // a byte order mark
        "\xEF\xBB{}",
        " \t{ } ",
        "",
        "[]",
        "null",
        "{\"GameMoney\":1}x",
        "{\"GameMoney\":1,}",
        "{\"GameMoney\":1 \"SpinCount\":2}",
        "{\"GameMoney\":01}",
        "{\"GameMoney\":-}",
        "{\"GameMoney\":1.}",
        "{\"GameMoney\":.5}",
        "{\"GameMoney\":1e}",
        "{\"GameMoney\":tru}",
        "{\"GameMoney\":nul}",
        "{\"GameMoney\":\"5\"}",
        "{\"GameMoney\":true}",
        "{\"GameMoney\":[1]}",
        "{\"GameMoney\":null}",
        "{\"GameMoney\":-0}",
        "{\"GameMoney\":1.0}",
        "{\"GameMoney\":1e2}",
        "{\"GameMoney\":2147483647}",
        "{\"GameMoney\":2147483648}",
        "{\"GameMoney\":-2147483648}",
        "{\"GameMoney\":-2147483649}",
        "{\"GameMoney\":18446744073709551615}",
        "{\"GameMoney\":18446744073709551616}",
        "{\"GameMoney\":-9223372036854775809}",
        "{\"GameMoney\":1e400}",  // too large for a double: not JSON to the game's parser
        "{\"GameMoney\":\"x\",\"Unknown\":1e400}",
        "{\"HaveItems\":[{\"item\":0,\"Multiple\":1e-400}]}",
        "{\"HaveItems\":[{\"item\":0,\"Multiple\":3.5e38}]}",
        "{\"HaveItems\":[{\"item\":0,\"Multiple\":-3.4e38}]}",
        "{\"HaveItems\":[{\"item\":0,\"Multiple\":\"1\"}]}",
        "{\"HaveItems\":[{\"item\":0,\"Multiple\":123456789012345678901234567890}]}",
        "{\"HaveItems\":[{}]}",  // an item that names none
        "{\"HaveItems\":[{\"item\":null}]}",
        "{\"HaveItems\":[null]}",
        "{\"HaveItems\":[5]}",
        "{\"HaveItems\":{}}",
        "{\"HaveItems\":null}",
        "{\"HaveItems\":[{\"item\":-1}]}",
        "{\"HaveItems\":[{\"item\":999999}]}",
        "{\"HaveItems\":[{\"item\":1.5}]}",
        "{\"HaveItems\":[{\"item\":\"Coin\"},{\"item\":\"NoSuchItem\"}]}",
        "{\"HaveItems\":[{\"item\":\"\\u0043oin\"}]}",
        "{\"HaveItems\":[{\"item\":\"Coin\",}]}",
        "{\"HaveTreasures\":[{\"treasure\":1,\"PlusItems\":[-1]}]}",
        "{\"HaveTreasures\":[{\"treasure\":-1}]}",
        "{\"StateData\":{\"Select_Item\":[0,null]}}",
        "{\"StateData\":{\"Select_Treasure\":[-1]}}",
        "{\"ExperienceCount\":{\"Jump\":1}}",
        "{\"ExperienceCount\":{\"3\":1,\"03\":2,\"-0\":3}}",
        "{\"ExperienceCount\":{\"+1\":1}}",
        "{\"ExperienceCount\":{\" 1\":1}}",
        "{\"ExperienceCount\":{\"Spin\":null}}",
        "{\"ExperienceCount\":{\"Spin\":\"x\",\"Spin\":2}}",  // the later entry of a key replaces it
        "{\"ExperienceCount\":{\"Spin\":2,\"Spin\":\"x\"}}",
        "{\"ExperienceCount\":{\"Tax\":\"x\",\"Spin\":\"y\"}}",  // the first key in byte order is named
        "{\"LogData\":{\"Game_AddItems\":{\"Slime\":null}}}",
        "{\"gamemoney\":30,\"NOWJOB\":1,\"Unknown\":[1,{\"a\":[]}],\"State\":null}",
        "{\"GameMoney\":\"x\",\"GameMoney\":3}",  // a member named twice: the later counts
        "{\"GameMoney\":3,\"GameMoney\":\"x\"}",
        "{\"GameMoney\":3,\"gamemoney\":\"x\"}",  // the exact name beats another case
        "{\"gamemoney\":\"x\",\"GameMoney\":3}",
        "{\"gameMoney\":\"x\",\"GAMEMONEY\":3}",  // of two other cases, the first in byte order
        "{\"GAMEMONEY\":\"x\",\"gameMoney\":3}",
        "{\"StateData\":{\"Select_Item\":[1]},\"StateData\":{}}",
        "{\"HaveItems\":[{\"item\":\"x\"}],\"haveitems\":[]}",
        "{\"Game\\u004doney\":\"x\"}",
        "{\"x\":\"\\ud83d\\ude00\"}",
        "{\"x\":\"\\ud83d\"}",
        "{\"x\":\"\\ude00\"}",
        "{\"x\":\"\\ud83dx\"}",
        "{\"x\":\"\\q\"}",
        "{\"x\":\"\\u12G4\"}",
        "{\"x\":\"\x01\"}",
        "{\"x\":\"\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80\"}",
        "{\"x\":\"\xC0\xAF\"}",
        "{\"x\":\"\xED\xA0\x80\"}",
        "{\"x\":\"\xF4\x90\x80\x80\"}",
        "{\"x\":\"\xFF\"}",
        "{\"x\":\"\xE2\x82\"}",
        "{\"x\":\"open",
        "{\"x\":1",
        "{\"x\":[1,2}",
        "{\"x\":{\"y\":1]}",
        "{\"GameMoney\":1}\n",
        "{\"x\":\"<br>\"}",
        std::string("{\"x\":\"a\0b\"}", 11),
        std::string(5000, '[') + std::string(5000, ']'),
        "{\"x\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
        "{\"x\":" + std::string(5000, '[') + "}",
    };
    // The case with a zero byte inside carries its length of 11 explicitly, and the text travels
    // as a string with its size, so the byte reaches both readers.
    for (const std::string& text : cases) ExpectSameVerdict<StageGameData>(text);
}

TEST(RecordCheckTest, ProfileTextsAreJudgedAsTheGamesReaderJudgesThem) {
    // What only a profile has: flags that aren't booleans, dates that are no text, no date or not
    // in the calendar (30 February), and counts by job. 4294967296 is 2 to the power of 32, which
    // would turn into 0 if it were cut to 32 bits without a check.
    const std::string cases[] = {
        std::string(kProfile),
        "{\"TutorialFlag\":3}",
        "{\"TutorialFlag\":false,\"tutorialflag\":1}",
        "{\"Priest_StageClearCount\":{\"Extreme\":1}}",
        "{\"Priest_StageClearCount\":{\"Hard\":1,\"2\":4}}",
        "{\"JobStoryFlags\":{\"Priest\":1}}",
        "{\"PlayerQuestData\":{\"QuestTime\":\"yesterday\"}}",
        "{\"PlayerQuestData\":{\"QuestTime\":5}}",
        "{\"PlayerQuestData\":{\"QuestTime\":\"2026-02-30T00:00:00\"}}",
        "{\"PlayerQuestData\":{\"Quests\":[{\"quest\":999}]}}",
        "{\"PlayerQuestData\":{\"Quests\":[{\"quest\":1},null]}}",
        "{\"PlayerQuestData\":[]}",
        "{\"PlayCount\":4294967296}",
    };
    for (const std::string& text : cases) ExpectSameVerdict<PlayerData>(text);
}

// Random edits of well-formed records: whatever the text becomes, both readers judge it alike.
TEST(RecordCheckTest, EditedRecordsAreJudgedAsTheGamesReaderJudgesThem) {
    // Fragments chosen to disturb the structure wherever they land: single brackets and quotes,
    // numbers of different kinds, half an escape, stray UTF-8 bytes and whole members. \xC3 and
    // \xA9 are one letter together and an error apart.
    const std::vector<std::string> pieces = {"{",
                                             "}",
                                             "[",
                                             "]",
                                             ",",
                                             ":",
                                             "\"",
                                             "null",
                                             "0",
                                             "-1",
                                             "1.5",
                                             "1e5",
                                             "2147483648",
                                             "-0",
                                             "\"Coin\"",
                                             "\"3\"",
                                             "\\u0041",
                                             "\\",
                                             "\xC3",
                                             "\xA9",
                                             "\xFF",
                                             " ",
                                             "true",
                                             "\"GameMoney\":",
                                             "\"item\":",
                                             "\"gamemoney\":2,",
                                             "{\"x\":[1,{}]},"};
    // A fixed seed, and plain remainders instead of the library's distributions, whose results
    // differ between implementations. A failure therefore comes back on the next run with the same
    // text. Adding or removing a draw below changes all the texts after it.
    std::mt19937 random(20261224);
    for (const std::string_view base : {kRun, kProfile}) {
        for (int round = 0; round < 1500; ++round) {
            std::string text(base);
            // One to three edits, each applied to the result of the one before. Few edits leave
            // much of the record intact, so the readers get past the first characters before they
            // meet the damage.
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits; ++e) {
                // The remainder is taken of the size plus one, so the position can also be the
                // very end, where an insertion appends.
                const size_t at = random() % (text.size() + 1);
                switch (random() % 4) {
                    case 0:
                        // Removes one to six characters. Near the end it takes what is left, and
                        // at the very end nothing, which leaves the text as it was.
                        text.erase(at, 1 + random() % 6);
                        break;
                    case 1:
                        text.insert(at, pieces[random() % pieces.size()]);
                        break;
                    case 2: {  // repeat a stretch, as a member named twice would
                        // Limited to what follows the position. At the very end the length is 0
                        // and nothing is added. The stretch is copied before it is inserted, so
                        // the text growing doesn't disturb it.
                        const size_t length = std::min<size_t>(text.size() - at, 1 + random() % 40);
                        text.insert(at, text.substr(at, length));
                        break;
                    }
                    default:
                        // The position may be one past the last character, so it is checked before
                        // the character is read. The cast is needed because isalpha is undefined
                        // for negative values, which a plain char can have for bytes above 127.
                        if (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) {
                            // Upper and lower case ASCII letters differ in this one bit: G is 0x47
                            // and g is 0x67. The edit produces member names in another case, and
                            // also broken words such as "nUll".
                            text[at] = static_cast<char>(text[at] ^ 0x20);
                        }
                        break;
                }
            }
            // Compares the contents of the two texts, which differ, so each base goes to the
            // reader for its own kind of record.
            if (base == kRun) {
                ExpectSameVerdict<StageGameData>(text);
            } else {
                ExpectSameVerdict<PlayerData>(text);
            }
            // Ends the test at the first text on which the verdicts differ; otherwise up to 3000
            // texts could each print their own failure. Differing messages or records don't all
            // count as fatal, and the loop goes on after those.
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
