// Checks on the numbers a player registers with: the national citizen identity number (18
// characters with an ISO 7064 MOD 11-2 check character, or the old 15-character form, which is
// converted) and the mobile number. Pure functions on text; lengths and positions count bytes.
#pragma once

#include <string>

class IdentityChecks {
public:
    /// 15 or 18 characters, digits only except an upper-case "X" last in an 18-character number, a
    /// right check character and a real birth date. A valid 15-character number is rewritten in
    /// place to its 18-character form.
    static bool IsValidCitizenNo(std::string& id);
    /// 18 characters whose last one is the check character of the first 17.
    static bool IsValidCitizenNo18(std::string& id);
    /// The 18-character form of a 15-character number: "19" before the two-digit year and the check
    /// character appended. False (and out untouched) when in is not 15 characters long.
    static bool Cid15ToCid18(std::string& in, std::string& out);
    /// Gregorian leap year; year 0 is not one.
    static bool IsLeapYear(int year);
    /// A calendar date from 1900 on, with no upper limit on the year.
    static bool CheckBirthdayValid(int year, int month, int day);
    /// The birth date of a valid number (which may be rewritten as IsValidCitizenNo does). The flag
    /// is not used.
    static bool GetCitizenNoInfo(std::string& id, int& year, int& month, int& day, bool flag);
    /// Exactly 11 bytes: the entry field only offers a numeric keypad.
    static bool IsValidMobelNumber(std::string& phone);

    /// The check character of the first 17 characters of id (which must hold at least 17).
    [[nodiscard]] static char checkCharacter(const std::string& id);
};
