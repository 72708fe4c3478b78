/*
 * Moves field lists between C++ objects and JSON in both directions. On reading, the object's
 * Fields call hands each field to a Visit overload, which looks the name up through Member, leaves
 * the field alone when nothing is found, and otherwise checks the JSON kind before assigning.
 * Nested lists and records get an inner reader whose pointer extends the outer one, so an error
 * deep inside still reports its full path. Writing mirrors this: each Visit ends in Put, and an
 * inner writer builds a nested value that the outer one then stores.
 */
#include "engine/serialization/json_fields.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/assets/asset.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Engine {

using nlohmann::json;

namespace {
// Escapes a key for use as one JSON Pointer segment, where "~" and "/" have special meaning:
// "a/b~c" becomes "a~1b~0c". Going through the input once, character by character, keeps an
// emitted "~" from being escaped again.
std::string Escape(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

const char* KindOf(const json& j) {
    return j.type_name();
}
}  // namespace

// The JSON is held by reference, so it must outlive the reader. An empty pointer stands for the
// document root: a field "hp" is then reported as "/hp".
JsonFieldReader::JsonFieldReader(const json& object, std::string file, std::string pointer,
                                 RefResolver resolver)
    : object_(object),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      resolver_(std::move(resolver)) {}

// Returns nullptr for an absent value, which the callers take as "keep what the field holds". In
// array mode the name is a decimal index: "2" gives the third element, and an index at or past the
// size gives nullptr.
const json* JsonFieldReader::Member(const char* name) const {
    if (array_) {
        std::size_t i = std::strtoul(name, nullptr, 10);
        return i < array_->size() ? &(*array_)[i] : nullptr;
    }
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

std::string JsonFieldReader::Where(const char* name) const {
    return pointer_ + "/" + Escape(name);
}

// Throws and so never returns; callers use the value straight after a failed check's Fail without
// an else branch.
void JsonFieldReader::Fail(const char* name, const std::string& what) const {
    throw DataError(file_, Where(name), what);
}

// JSON has no literals for infinities or NaN, so exactly these three spellings are accepted as
// strings. Other strings are refused even if they look numeric: "1.5" in quotes gives "expected a
// number, found string".
float JsonFieldReader::ToFloat(const json& j, const std::string& file, const std::string& where) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Infinity") return INFINITY;
        if (s == "-Infinity") return -INFINITY;
        if (s == "NaN") return NAN;
    }
    throw DataError(file, where, fmt::format("expected a number, found {}", KindOf(j)));
}

// Takes [x, y], [x, y, z] or an object with at least x and y. When z is left out it stays as
// Vector3's default construction sets it. Each component extends the pointer, so a bad y in an
// array is reported under "/1".
Vector3 JsonFieldReader::ToVector3(const json& j, const std::string& file,
                                   const std::string& where) {
    Vector3 v;
    if (j.is_array() && j.size() >= 2 && j.size() <= 3) {
        v.x = ToFloat(j[0], file, where + "/0");
        v.y = ToFloat(j[1], file, where + "/1");
        if (j.size() == 3) v.z = ToFloat(j[2], file, where + "/2");
        return v;
    }
    if (j.is_object() && j.contains("x") && j.contains("y")) {
        v.x = ToFloat(j["x"], file, where + "/x");
        v.y = ToFloat(j["y"], file, where + "/y");
        if (j.contains("z")) v.z = ToFloat(j["z"], file, where + "/z");
        return v;
    }
    throw DataError(file, where, fmt::format("expected a vector [x, y(, z)], found {}", KindOf(j)));
}

// Three forms are accepted: a hex string, an array of three or four numbers, or an object with at
// least "r". Numbers are stored as given, without clamping.
Color JsonFieldReader::ToColor(const json& j, const std::string& file, const std::string& where) {
    if (j.is_string()) {
        if (auto c = Color::FromHex(j.get<std::string>())) return *c;
        throw DataError(file, where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        Color c;
        c.r = ToFloat(j[0], file, where + "/0");
        c.g = ToFloat(j[1], file, where + "/1");
        c.b = ToFloat(j[2], file, where + "/2");
        // A three-number colour is opaque: [1, 0, 0] becomes r 1, g 0, b 0, a 1.
        c.a = j.size() == 4 ? ToFloat(j[3], file, where + "/3") : 1.0f;
        return c;
    }
    if (j.is_object() && j.contains("r")) {
        Color c;
        c.r = ToFloat(j["r"], file, where + "/r");
        // Only "r" is required in the object form; {"r": 0.5} gives green and blue 0 and alpha 1.
        c.g = ToFloat(j.value("g", json(0)), file, where + "/g");
        c.b = ToFloat(j.value("b", json(0)), file, where + "/b");
        c.a = ToFloat(j.value("a", json(1)), file, where + "/a");
        return c;
    }
    throw DataError(file, where, fmt::format("expected a colour, found {}", KindOf(j)));
}

// Exactly four numbers are needed, passed on in the order x, y, z, w. They are not normalised
// here.
Quaternion JsonFieldReader::ToQuaternion(const json& j, const std::string& file,
                                         const std::string& where) {
    if (j.is_array() && j.size() == 4)
        return Quaternion(ToFloat(j[0], file, where + "/0"), ToFloat(j[1], file, where + "/1"),
                          ToFloat(j[2], file, where + "/2"), ToFloat(j[3], file, where + "/3"));
    throw DataError(file, where, "expected a rotation [x, y, z, w]");
}

void JsonFieldReader::Visit(const char* name, bool& v) {
    if (const json* j = Member(name)) {
        if (!j->is_boolean())
            Fail(name, fmt::format("expected true or false, found {}", KindOf(*j)));
        v = j->get<bool>();
    }
}

void JsonFieldReader::Visit(const char* name, int& v) {
    if (const json* j = Member(name)) {
        // The library classes a number written with a fraction or exponent as floating-point, so
        // 3.0 is refused although its value is whole.
        if (!j->is_number_integer())
            Fail(name, fmt::format("expected an integer, found {}", KindOf(*j)));
        // Read as 64 bits first, so that 3000000000 reaches the range check intact and fails there
        // instead of being narrowed.
        const auto x = j->get<std::int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) Fail(name, "integer out of range");
        v = static_cast<int>(x);
    }
}

void JsonFieldReader::Visit(const char* name, std::int64_t& v) {
    if (const json* j = Member(name)) {
        if (!j->is_number_integer())
            Fail(name, fmt::format("expected an integer, found {}", KindOf(*j)));
        v = j->get<std::int64_t>();
    }
}

void JsonFieldReader::Visit(const char* name, float& v) {
    if (const json* j = Member(name)) v = ToFloat(*j, file_, Where(name));
}

void JsonFieldReader::Visit(const char* name, double& v) {
    if (const json* j = Member(name)) v = ToFloat(*j, file_, Where(name));
}

void JsonFieldReader::Visit(const char* name, std::string& v) {
    if (const json* j = Member(name)) {
        if (!j->is_string()) Fail(name, fmt::format("expected a string, found {}", KindOf(*j)));
        v = j->get<std::string>();
    }
}

void JsonFieldReader::Visit(const char* name, Vector2& v) {
    if (const json* j = Member(name)) {
        // Shares the three-component parser, so [1, 2, 3] is accepted and gives (1, 2); the third
        // entry is dropped but must still be a number.
        Vector3 x = ToVector3(*j, file_, Where(name));
        v = {x.x, x.y};
    }
}

void JsonFieldReader::Visit(const char* name, Vector3& v) {
    if (const json* j = Member(name)) v = ToVector3(*j, file_, Where(name));
}

void JsonFieldReader::Visit(const char* name, Vector2Int& v) {
    if (const json* j = Member(name)) {
        // The size test has to come before the element tests, because indexing a const JSON array
        // past its end is undefined behaviour.
        if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number_integer() ||
            !(*j)[1].is_number_integer())
            Fail(name, "expected an integer vector [x, y]");
        v = {(*j)[0].get<int>(), (*j)[1].get<int>()};
    }
}

void JsonFieldReader::Visit(const char* name, Vector3Int& v) {
    if (const json* j = Member(name)) {
        if (!j->is_array() || j->size() != 3) Fail(name, "expected an integer vector [x, y, z]");
        for (int i = 0; i < 3; ++i)
            if (!(*j)[i].is_number_integer()) Fail(name, "expected an integer vector [x, y, z]");
        v = {(*j)[0].get<int>(), (*j)[1].get<int>(), (*j)[2].get<int>()};
    }
}

void JsonFieldReader::Visit(const char* name, Quaternion& v) {
    if (const json* j = Member(name)) v = ToQuaternion(*j, file_, Where(name));
}

void JsonFieldReader::Visit(const char* name, Color& v) {
    if (const json* j = Member(name)) v = ToColor(*j, file_, Where(name));
}

void JsonFieldReader::Visit(const char* name, AnimationCurve& v) {
    const json* j = Member(name);
    if (!j) return;
    // A curve is a list of keys: [time, value(, inTangent, outTangent)] or {"time", "value", ...};
    // or an object {"keys": [...]}.
    const json* keys = j;
    if (j->is_object() && j->contains("keys")) keys = &(*j)["keys"];
    if (!keys->is_array()) Fail(name, "expected a curve: a list of keys");
    // Keys are gathered here and handed over only after the whole list has parsed, so a bad key
    // throws before the curve is touched.
    std::vector<Keyframe> out;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        const std::string w = Where(name) + "/" + std::to_string(i);
        // Tangents that the key leaves out keep the values this initialisation gives them. [0, 1]
        // sets time and value only, and [0, 1, 2] adds the in tangent; array entries after the
        // fourth are ignored.
        Keyframe kf{0, 0};
        if (k.is_array() && k.size() >= 2) {
            kf.time = ToFloat(k[0], file_, w + "/0");
            kf.value = ToFloat(k[1], file_, w + "/1");
            if (k.size() >= 3) kf.inTangent = ToFloat(k[2], file_, w + "/2");
            if (k.size() >= 4) kf.outTangent = ToFloat(k[3], file_, w + "/3");
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            kf.time = ToFloat(k["time"], file_, w + "/time");
            kf.value = ToFloat(k["value"], file_, w + "/value");
            if (k.contains("inTangent"))
                kf.inTangent = ToFloat(k["inTangent"], file_, w + "/inTangent");
            if (k.contains("outTangent"))
                kf.outTangent = ToFloat(k["outTangent"], file_, w + "/outTangent");
        } else {
            throw DataError(file_, w, "expected a key [time, value, inTangent, outTangent]");
        }
        out.push_back(kf);
    }
    v.SetKeys(std::move(out));
}

void JsonFieldReader::Visit(const char* name, Gradient& v) {
    const json* j = Member(name);
    if (!j) return;
    if (!j->is_object()) Fail(name, "expected a gradient {\"colorKeys\", \"alphaKeys\"}");
    // A missing key list is not an error in itself: its vector stays empty, and SetKeys decides
    // whether that is acceptable.
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    const std::string w = Where(name);
    if (auto it = j->find("colorKeys"); it != j->end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& k = (*it)[i];
            const std::string kw = w + "/colorKeys/" + std::to_string(i);
            if (!k.is_object() || !k.contains("color"))
                throw DataError(file_, kw, "expected {\"color\", \"time\"}");
            // The colour is required but the time is optional and counts as 0, as it does for
            // alpha keys below.
            colors.emplace_back(ToColor(k["color"], file_, kw + "/color"),
                                ToFloat(k.value("time", json(0)), file_, kw + "/time"));
        }
    }
    if (auto it = j->find("alphaKeys"); it != j->end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& k = (*it)[i];
            const std::string kw = w + "/alphaKeys/" + std::to_string(i);
            if (!k.is_object() || !k.contains("alpha"))
                throw DataError(file_, kw, "expected {\"alpha\", \"time\"}");
            alphas.emplace_back(ToFloat(k["alpha"], file_, kw + "/alpha"),
                                ToFloat(k.value("time", json(0)), file_, kw + "/time"));
        }
    }
    // An exception from SetKeys knows nothing of the JSON, so it is rethrown through Fail to add
    // the file and the pointer.
    try {
        v.SetKeys(std::move(colors), std::move(alphas));
    } catch (const std::exception& e) {
        Fail(name, e.what());
    }
    // Only "Fixed" changes the mode. With no "mode", or with another string, the gradient keeps
    // the mode it has at this point.
    if (j->value("mode", std::string("Blend")) == "Fixed") v.SetMode(GradientMode::Fixed);
}

// An absent name leaves the slot as it was, an explicit null clears it, and an object goes to the
// resolver. The resolver also receives the slot and the pointer, so it can take the field into
// account and report errors at the right place.
void JsonFieldReader::VisitRef(const char* name, const RefSlot& slot) {
    const json* j = Member(name);
    if (!j) return;
    if (j->is_null()) {
        slot.Set(nullptr);
        return;
    }
    if (!j->is_object())
        Fail(name, fmt::format("expected a reference object, found {}", KindOf(*j)));
    Object* target = nullptr;
    try {
        // Without a resolver each reference counts as resolved to nothing, so the slot is cleared
        // at the end.
        target = resolver_ ? resolver_(*j, slot, Where(name)) : nullptr;
    } catch (const DataError& e) {
        // A reference to something missing leaves the field empty; the rest of the object loads.
        if (!e.recoverable) throw;
        Log::Error(e.what());
    }
    // Set returning false for a found object is a hard error, unlike a missing target, which
    // merely leaves the field empty.
    if (target && !slot.Set(target)) Fail(name, "the referenced object is not of the field's type");
    // Reached after a logged recoverable error as well, so the field ends up empty rather than
    // keeping its earlier value.
    if (!target) slot.Set(nullptr);
}

// Resizes the list to the JSON array's length first, so that each element exists before it is
// visited. Setting array_ makes the inner reader's Member treat names as indices: for a list at
// "/enemy/items", the third element is visited as "2" and its errors name "/enemy/items/2".
void JsonFieldReader::VisitList(const char* name, ListAdapter& list) {
    const json* j = Member(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, fmt::format("expected a list, found {}", KindOf(*j)));
    list.Resize(j->size());
    JsonFieldReader inner(*j, file_, Where(name), resolver_);
    inner.array_ = j;
    for (std::size_t i = 0; i < j->size(); ++i) {
        const std::string index = std::to_string(i);
        list.VisitElement(inner, i, index.c_str());
    }
}

// Names absent from the nested object keep their values, so a record can be given in part.
void JsonFieldReader::VisitRecord(const char* name, RecordAdapter& record) {
    const json* j = Member(name);
    if (!j) return;
    if (!j->is_object()) Fail(name, fmt::format("expected an object, found {}", KindOf(*j)));
    JsonFieldReader inner(*j, file_, Where(name), resolver_);
    record.Fields(inner);
}

// --- writer ---

void JsonFieldWriter::Put(const char* name, json value) {
    // In a list the name is ignored and the order of the calls decides the index. In an object,
    // writing the same name again replaces the earlier value.
    if (inList_)
        out_.push_back(std::move(value));
    else
        out_[name] = std::move(value);
}

// Writes the four-number array form that the reader accepts, tangents included, so nothing falls
// back to a default on reading.
void JsonFieldWriter::Visit(const char* name, AnimationCurve& v) {
    json keys = json::array();
    for (const Keyframe& k : v.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    Put(name, keys);
}

void JsonFieldWriter::Visit(const char* name, Gradient& v) {
    json g = json::object();
    g["colorKeys"] = json::array();
    // The library turns a braced list of pairs that each begin with a string into an object, so
    // each key becomes {"color": .., "time": ..}, the shape the reader expects.
    for (auto& k : v.ColorKeys())
        g["colorKeys"].push_back({{"color", k.color.ToHex()}, {"time", k.time}});
    g["alphaKeys"] = json::array();
    for (auto& k : v.AlphaKeys()) g["alphaKeys"].push_back({{"alpha", k.alpha}, {"time", k.time}});
    if (v.Mode() == GradientMode::Fixed) g["mode"] = "Fixed";
    Put(name, g);
}

void JsonFieldWriter::VisitRef(const char* name, const RefSlot& slot) {
    // An empty reference is written as null, which the reader takes as an order to clear the slot.
    // An asset without a resource path is written by name, like other objects.
    Object* o = slot.ref->GetObject();
    if (!o) {
        Put(name, nullptr);
        return;
    }
    if (auto* a = dynamic_cast<Asset*>(o); a && !a->ResourcePath().empty())
        Put(name, {{"asset", a->ResourcePath()}});
    else
        Put(name, {{"object", o->Name()}});
}

// The inner writer must become an array with inList_ set before any element is visited, or Put
// would store the values under keys. The empty name passed here is therefore never used.
void JsonFieldWriter::VisitList(const char* name, ListAdapter& list) {
    JsonFieldWriter inner;
    inner.out_ = json::array();
    inner.inList_ = true;
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(inner, i, "");
    Put(name, std::move(inner.out_));
}

// The inner writer starts as an empty object, so a record without fields is written as {}.
void JsonFieldWriter::VisitRecord(const char* name, RecordAdapter& record) {
    JsonFieldWriter inner;
    record.Fields(inner);
    Put(name, std::move(inner.out_));
}

}  // namespace Engine
