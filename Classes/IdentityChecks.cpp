/*
 * Validates identity numbers by length, characters, check character and birth date, in that order,
 * because the later steps index into the text and read it as digits. A 15-character number is
 * first converted to 18 characters, so the date is read from one layout only. No state is kept
 * between calls.
 */
#include "IdentityChecks.h"

#include <cctype>

namespace {

// One weight per leading character; the weighted sum modulo 11 then indexes kCheckCharacters,
// which therefore needs exactly eleven entries.
constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr char kCheckCharacters[] = "10X98765432";
constexpr size_t kLongLength = 18;
constexpr size_t kShortLength = 15;
constexpr size_t kMobileLength = 11;

// The cast matters: isdigit is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digits everywhere, except an upper-case X as the last of 18 characters.
bool hasOnlyAllowedCharacters(const std::string& id) {
    for (size_t i = 0; i < id.size(); ++i) {
        const bool lastOfLong = id.size() == kLongLength && i + 1 == kLongLength;
        if (!isDigit(id[i]) && !(lastOfLong && id[i] == 'X')) return false;
    }
    return true;
}

// Characters [from, from + count) read as a decimal number; only ever called on digits.
int numberAt(const std::string& id, size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) value = value * 10 + (id[i] - '0');
    return value;
}

// Expects the 18-character layout: six characters of region, then year, month and day. "19900307"
// from position 6 gives 1990, 3 and 7.
void readBirthDate(const std::string& id18, int& year, int& month, int& day) {
    year = numberAt(id18, 6, 4);
    month = numberAt(id18, 10, 2);
    day = numberAt(id18, 12, 2);
}

}  // namespace

char IdentityChecks::checkCharacter(const std::string& id) {
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) sum += (static_cast<unsigned char>(id[i]) - '0') * kWeights[i];
    // Text that is not all digits can make the sum negative; the table index stays in 0-10.
    const int remainder = ((sum % 11) + 11) % 11;
    // A sum of 13 leaves 2 and gives 'X'; a sum of -3 is lifted to 8 and gives '4'.
    return kCheckCharacters[remainder];
}

bool IdentityChecks::IsValidCitizenNo18(std::string& id) {
    // The length test comes first, so the accesses up to index 17 stay in range. Whether the first
    // 17 are digits is not tested here; IsValidCitizenNo() does that beforehand.
    return id.size() == kLongLength && id[17] == checkCharacter(id);
}

bool IdentityChecks::Cid15ToCid18(std::string& in, std::string& out) {
    if (in.size() != kShortLength) return false;
    // Region code, "19", the two-digit year onwards, then the check character.
    out = in.substr(0, 6) + "19" + in.substr(6) + '0';
    // The appended '0' only reserves the last place; checkCharacter() does not read it.
    out[17] = checkCharacter(out);
    return true;
}

bool IdentityChecks::IsLeapYear(int year) {
    // Without this line year 0 would pass as divisible by 400.
    if (year == 0) return false;
    // 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IdentityChecks::CheckBirthdayValid(int year, int month, int day) {
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    if (month == 2) return day <= (IsLeapYear(year) ? 29 : 28);
    const bool thirtyDays = month == 4 || month == 6 || month == 9 || month == 11;
    // Day 31 gets this far only to be refused in the four thirty-day months.
    return !thirtyDays || day <= 30;
}

bool IdentityChecks::IsValidCitizenNo(std::string& id) {
    if (id.size() != kShortLength && id.size() != kLongLength) return false;
    if (!hasOnlyAllowedCharacters(id)) return false;
    if (id.size() == kShortLength) {
        std::string longForm;
        // The result needs no test, since the length was checked above, and the new check
        // character is right by construction.
        Cid15ToCid18(id, longForm);
        id = longForm;
    } else if (!IsValidCitizenNo18(id)) {
        return false;
    }
    int year = 0, month = 0, day = 0;
    readBirthDate(id, year, month, day);
    return CheckBirthdayValid(year, month, day);
}

bool IdentityChecks::GetCitizenNoInfo(std::string& id, int& year, int& month, int& day, bool /*flag*/) {
    // Must run before the date is read, as it may rewrite id to the long form. On failure year,
    // month and day keep their values.
    if (!IsValidCitizenNo(id)) return false;
    readBirthDate(id, year, month, day);
    return true;
}

bool IdentityChecks::IsValidMobelNumber(std::string& phone) { return phone.size() == kMobileLength; }
