/*
 * Tells the engine's type catalogue which bases and interfaces go with each record class, under a
 * name equal to the class name. Value records share one template that builds the list from the
 * stored type; the other classes spell theirs out.
 */
#include "object_essentials/register_object_essentials_types.h"

#include "engine/core/type_catalog.h"
#include "object_essentials/command.h"
#include "object_essentials/event.h"
#include "object_essentials/query.h"
#include "object_essentials/value_kinds.h"
#include "object_essentials/values.h"

namespace Vantrel::ObjectEssentials {

namespace {
// T must be the type that TValue stores: IntValue goes with int, so its list names Value<int> and
// IValue<int>, then the untyped Value<> and IValue<>.
template <class TValue, class T>
void RegisterValue(Engine::TypeCatalog& c, const char* name) {
    c.Register<TValue, Value<T>, IValue<T>, Value<>, IValue<>, ObjectScriptable, IObjectItem>(name);
}
}  // namespace

void RegisterObjectEssentialsTypes() {
    auto& c = Engine::TypeCatalog::Instance();
    RegisterValue<BoolValue, bool>(c, "BoolValue");
    RegisterValue<IntValue, int>(c, "IntValue");
    RegisterValue<LongValue, std::int64_t>(c, "LongValue");
    RegisterValue<FloatValue, float>(c, "FloatValue");
    RegisterValue<DoubleValue, double>(c, "DoubleValue");
    RegisterValue<StringValue, std::string>(c, "StringValue");
    RegisterValue<Vector2Value, Engine::Vector2>(c, "Vector2Value");
    RegisterValue<Vector2IntValue, Engine::Vector2Int>(c, "Vector2IntValue");
    RegisterValue<Vector3Value, Engine::Vector3>(c, "Vector3Value");
    RegisterValue<Vector3IntValue, Engine::Vector3Int>(c, "Vector3IntValue");
    // Listed with Asset alone, without the ObjectScriptable and IObjectItem entries that the other
    // classes carry.
    c.Register<Values, Engine::Asset>("Values");
    c.Register<Event, IEvent<>, ObjectScriptable, IObjectItem>("Event");
    c.Register<Command, ICommandItem<>, ICommand, ObjectScriptable, IObjectItem>("Command");
    c.Register<Query, IQueryItem<>, IQuery, ObjectScriptable, IObjectItem>("Query");
}

}  // namespace Vantrel::ObjectEssentials
