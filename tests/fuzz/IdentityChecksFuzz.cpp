// The identity and mobile numbers a player types: any bytes. A number the checks accept must be a real one: 18
// characters, its check character right, its birth date real.
#include "FuzzInput.h"
#include "IdentityChecks.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> fields = cutAtNul(data, size, 2);
    std::string id = fields[0];
    if (IdentityChecks::IsValidCitizenNo(id)) {
        if (id.size() != 18 || IdentityChecks::checkCharacter(id) != id[17]) std::abort();
        int year = 0, month = 0, day = 0;
        std::string again = id;
        if (!IdentityChecks::GetCitizenNoInfo(again, year, month, day, false)) std::abort();
        if (!IdentityChecks::CheckBirthdayValid(year, month, day)) std::abort();
    }
    std::string copy = fields[0];
    std::string converted;
    (void)IdentityChecks::Cid15ToCid18(copy, converted);
    (void)IdentityChecks::IsValidCitizenNo18(copy);
    std::string phone = fields[1];
    (void)IdentityChecks::IsValidMobelNumber(phone);
    return 0;
}
