/*
 * Converts the daily part of a saved game to JSON and back. Reading is all or nothing: the four
 * members must be present and valid before a DailySave is returned, and extra members are ignored.
 */
#include "game/daily_save.h"

#include "engine/serialization/json_document.h"

nlohmann::json DailySave::ToJson() const {
    return {{"date", date.ToString()},
            {"counted", counted},
            {"rowsBroken", rowsBroken},
            {"bestChain", bestChain}};
}

std::optional<DailySave> DailySave::FromJson(const nlohmann::json& value, std::string& reason) {
    // Set up front so that each early return reports it; only success clears it.
    reason = "\"daily\" is not a daily game's date, counted flag, rows and chain";
    if (!value.is_object()) return std::nullopt;
    auto date = value.find("date");
    auto counted = value.find("counted");
    auto rows = value.find("rowsBroken");
    auto chain = value.find("bestChain");
    if (date == value.end() || counted == value.end() || rows == value.end() ||
        chain == value.end() || !date->is_string() || !counted->is_boolean())
        return std::nullopt;
    DailySave save;
    const auto day = DailyDate::Parse(date->get<std::string>());
    const auto rowCount = Engine::IntFromJson(*rows);
    const auto chainCount = Engine::IntFromJson(*chain);
    // Zero passes, as in a game saved before a row broke; -1 rejects the whole value.
    if (!day || !rowCount || !chainCount || *rowCount < 0 || *chainCount < 0) return std::nullopt;
    save.date = *day;
    save.counted = counted->get<bool>();
    save.rowsBroken = *rowCount;
    save.bestChain = *chainCount;
    reason.clear();
    return save;
}
