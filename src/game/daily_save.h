// The daily game's part of a saved game: which day's board it is, whether it is the day's counted
// game or practice, and what the result needs that the board cannot tell (rows broken, the best
// chain). Written as the saved game's optional "daily" member; a file without one is an endless
// game, so files of earlier builds read as they always did:
//   "daily": {"date": "2027-03-01", "counted": true, "rowsBroken": 12, "bestChain": 3}
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "board/daily_date.h"

struct DailySave {
    DailyDate date;
    bool counted = false;
    int rowsBroken = 0;
    int bestChain = 0;

    bool operator==(const DailySave&) const = default;

    // The "daily" member.
    nlohmann::json ToJson() const;
    // Reads a "daily" member; nothing with `reason` set when it is not one.
    static std::optional<DailySave> FromJson(const nlohmann::json& value, std::string& reason);
};
