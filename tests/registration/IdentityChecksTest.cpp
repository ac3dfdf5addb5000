// Identity and mobile number checks on real-form numbers (check characters computed with the
// MOD 11-2 weights).
#include "IdentityChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct IdCase {
    const char* why;
    const char* id;
    bool valid;
};

TEST(IdentityChecks, CitizenNumbersOfEighteenCharacters) {
    // The last character comes from the weighted sum of the first 17 digits modulo 11, looked up
    // in 10X98765432. For 440304199001011233 the sum is 196, the remainder 9 and the character 3;
    // for 11010519491231002X they are 167, 2 and X. The rows with an impossible date or the year
    // 1899 carry a correct check character, so only the date rule can refuse them: 29 Feb 1900
    // sums to 137, remainder 5, character 7.
    const IdCase cases[] = {
        {"digit check character", "440304199001011233", true},
        {"X check character", "11010519491231002X", true},
        {"lower-case x never matches", "11010519491231002x", false},
        {"wrong check character", "440304199001011234", false},
        {"17 characters", "44030419900101123", false},
        {"19 characters", "4403041990010112330", false},
        {"X before the last place", "1101051949123100X0", false},
        {"X first", "X10105194912310021", false},
        {"a letter inside", "11010519A91231002X", false},
        {"29 Feb 2000", "110105200002290013", true},
        {"31 Jan 1900", "110105190001310012", true},
        {"29 Feb 1900", "110105190002290017", false},
        {"30 Feb", "11010519900230001X", false},
        {"month 00", "110105199000010019", false},
        {"month 13", "110105199013010018", false},
        {"day 00", "110105199001000015", false},
        {"day 32", "110105199001320019", false},
        {"born 1899", "110105189912310015", false},
        {"born in the future", "110105210001010015", true},
        {"empty", "", false},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh copy for each row, because the check may rewrite the string it is given.
        std::string id = c.id;
        EXPECT_EQ(IdentityChecks::IsValidCitizenNo(id), c.valid);
        EXPECT_EQ(id, c.id) << "an 18-character number is never rewritten";
    }
    // The check-character test alone compares bytes: a lower-case x is not the check character X.
    std::string upper = "11010519491231002X", lower = "11010519491231002x";
    EXPECT_TRUE(IdentityChecks::IsValidCitizenNo18(upper));
    EXPECT_FALSE(IdentityChecks::IsValidCitizenNo18(lower));
}

TEST(IdentityChecks, FifteenCharacterNumbersBecomeEighteen) {
    // The short form has a two-digit year and no check character. Conversion puts 19 after the six
    // leading digits and appends the computed character: 110105 491231 002 becomes 110105 19491231
    // 002 X.
    std::string id = "110105491231002";
    ASSERT_TRUE(IdentityChecks::IsValidCitizenNo(id));
    EXPECT_EQ(id, "11010519491231002X");

    int year = 0, month = 0, day = 0;
    // Reading the birth date converts the caller's string too, and the year comes out with its
    // century.
    std::string again = "440304900101123";
    ASSERT_TRUE(IdentityChecks::GetCitizenNoInfo(again, year, month, day, false));
    EXPECT_EQ(again, "440304199001011233");
    EXPECT_EQ(year, 1990);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 1);

    std::string withX = "11010549123100X";
    EXPECT_FALSE(IdentityChecks::IsValidCitizenNo(withX));
    EXPECT_EQ(withX, "11010549123100X") << "refused before any conversion";

    // A short number has no check character that could be wrong, so the refusal rests on the date
    // alone.
    std::string badDate = "110105900230001";  // 30 Feb 1990
    EXPECT_FALSE(IdentityChecks::IsValidCitizenNo(badDate));

    // Filled beforehand so that a write to the output on failure would show.
    std::string out = "untouched";
    std::string sixteen = "1101054912310021";
    EXPECT_FALSE(IdentityChecks::Cid15ToCid18(sixteen, out));
    EXPECT_EQ(out, "untouched");
}

TEST(IdentityChecks, BirthDateReadOnlyFromValidNumbers) {
    int year = -1, month = -1, day = -1;
    std::string id = "11010519491231002X";
    ASSERT_TRUE(IdentityChecks::GetCitizenNoInfo(id, year, month, day, false));
    EXPECT_EQ(year * 10000 + month * 100 + day, 19491231);

    std::string bad = "11010519491231002x";
    // The successful call above filled these, so they are reset to show that a refused number
    // leaves the year alone.
    year = month = day = -1;
    EXPECT_FALSE(IdentityChecks::GetCitizenNoInfo(bad, year, month, day, false));
    EXPECT_EQ(year, -1);
}

TEST(IdentityChecks, LeapYearsAndCalendarDates) {
    struct DateCase {
        int y, m, d;
        bool valid;
    };
    // Century years are leap years only when 400 divides them, hence 2000 but not 1900. Years
    // before 1900 are refused, while 9999 passes, so a future year is no obstacle.
    const DateCase dates[] = {
        {2000, 2, 29, true},  {1900, 2, 29, false}, {2004, 2, 29, true},   {2003, 2, 29, false}, {2003, 2, 28, true},
        {1990, 4, 31, false}, {1990, 11, 30, true}, {1990, 12, 31, true},  {1990, 0, 10, false}, {1990, 13, 1, false},
        {1990, 1, 0, false},  {1990, 1, 32, false}, {1899, 12, 31, false}, {9999, 1, 1, true},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_EQ(IdentityChecks::CheckBirthdayValid(c.y, c.m, c.d), c.valid);
    }
    // Year 0 divides evenly by 400 and still has to be refused.
    EXPECT_FALSE(IdentityChecks::IsLeapYear(0));
    EXPECT_TRUE(IdentityChecks::IsLeapYear(400));
}

TEST(IdentityChecks, StrayBytesGiveAnAnswerNotAFault) {
    // Called on its own, the check-character test sees text the character rule would have refused.
    std::string bytes(18, '\xff');
    // Where char is signed, 0xff is negative, and a remainder taken from a negative sum is
    // negative in C++, which must not become a table index.
    EXPECT_FALSE(IdentityChecks::IsValidCitizenNo18(bytes));
    std::string spaces(18, ' ');
    EXPECT_FALSE(IdentityChecks::IsValidCitizenNo18(spaces));
    // The eleven possible check characters in order of remainder. Whatever the input, the answer
    // has to be one of them.
    const std::string table = "10X98765432";
    for (const std::string& text : {bytes, spaces, std::string("XXXXXXXXXXXXXXXXXX")})
        EXPECT_NE(table.find(IdentityChecks::checkCharacter(text)), std::string::npos);
}

// Length is the whole rule: eleven letters pass, and ten or twelve digits do not.
TEST(IdentityChecks, MobileNumbersAreElevenBytes) {
    const std::pair<const char*, bool> cases[] = {
        {"13800138000", true}, {"abcdefghijk", true}, {"1380013800", false}, {"138001380001", false}, {"", false},
    };
    for (const auto& [phone, valid] : cases) {
        std::string text = phone;
        EXPECT_EQ(IdentityChecks::IsValidMobelNumber(text), valid) << phone;
    }
}

}  // namespace
