/*
 * Gives value records their identity and announces changes to the untyped listeners; Value<T>
 * calls this part first, then raises its typed binder.
 */
#include "object_essentials/value.h"

#include <fmt/format.h>

#include "object_essentials/guid.h"

namespace Vantrel::ObjectEssentials {

// id is declared before generatedId_, so the copy takes the finished GUID, which CheckSavedId
// later compares.
Value<void>::Value() : id(NewGuid()), generatedId_(id) {}

void Value<void>::Fields(Engine::FieldVisitor& f) {
    ObjectScriptable::Fields(f);
    f("id", id);
    f("isTemp", isTemp);
}

void Value<void>::OnChangedEvent() {
    baseBinder_.Raised(GetValue());
    changed_.Invoke(*this);
}

void Value<void>::PrintValue() {
    Engine::Log::Info(ValueText());
}

void Value<void>::CheckSavedId() const {
    if (isTemp || ResourcePath().empty() || id != generatedId_) return;
    Engine::Log::Warning(fmt::format(
        "The value {} has no saved \"id\"; what it stores is lost at the next start", ToString()));
}

}  // namespace Vantrel::ObjectEssentials
