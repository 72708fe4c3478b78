// Shortcuts that bind value records to on-screen text: a formatted label, or a Routine that
// animates the label to the new value. Bindings are owned by the text element.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>

#include "engine/core/errors.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "object_essentials/i_value.h"
#include "object_essentials/object_scriptable.h"

namespace Vantrel::ObjectEssentials {

class ValueExtensions {
  public:
    // At every Set of `value`, sets the element's text to `format` ("{0}" or "{}" style) applied to
    // the record's text form, "<name> (<class>)". The text is untouched until then.
    // InvalidOperationError at once when `format` does not take one argument.
    static void Bind(IValue<>& value, Engine::Text* element, const std::string& format) {
        const std::string check = Format(format, "");
        (void)check;
        Engine::Ref<Engine::Text> text(element);
        value.BaseBinder().Bind(
            [text, format, &value](const std::any&) {
                if (Engine::Text* t = text.Get()) t->SetText(Format(format, RecordText(value)));
            },
            element);
    }
    template <class T>
    static void Bind(IValue<T>& value, Engine::Text* element, const std::string& format) {
        Bind(static_cast<IValue<>&>(value), element, format);
    }
    // At every Set of `value`, starts on `runner` the Routine anim(element, current value).
    template <class T>
    static void Bind(IValue<T>& value, Engine::Text* element,
                     std::function<Engine::Routine(Engine::Text*, T)> anim,
                     Engine::Component* runner) {
        Engine::Ref<Engine::Text> text(element);
        Engine::Ref<Engine::Component> host(runner);
        value.BaseBinder().Bind(
            [text, host, anim = std::move(anim), &value](const std::any&) {
                Engine::Component* h = host.Get();
                Engine::Text* t = text.Get();
                if (h && t && anim) h->StartRoutine(anim(t, value.Get()));
            },
            element);
    }
    // Removes the owner's subscriptions from the value's base binder.
    static void UnBind(IValue<>& value, const Engine::Object* binding) {
        value.BaseBinder().UnBind(binding);
    }
    // Removes the owner's subscriptions from both binders of the value.
    template <class T>
    static void UnBind(IValue<T>& value, const Engine::Object* binding) {
        value.Binder().UnBind(binding);
        value.BaseBinder().UnBind(binding);
    }

  private:
    static std::string Format(const std::string& format, const std::string& arg) {
        try {
            return fmt::format(fmt::runtime(format), arg);
        } catch (const fmt::format_error& e) {
            throw Engine::InvalidOperationError("The text format \"" + format +
                                                "\" is invalid: " + e.what());
        }
    }
    static std::string RecordText(IValue<>& value) {
        const auto* record = dynamic_cast<const ObjectScriptable*>(&value);
        return record ? record->ToString() : std::string();
    }
};

}  // namespace Vantrel::ObjectEssentials
