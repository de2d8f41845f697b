/*
 * Takes the balance from SaveData both at the start and on a GemChangeEvent; the event is only a
 * signal and its contents are not used.
 */
#include "screens/GemLabel.h"

#include <string>

#include "core/EventManager.h"
#include "persistence/SaveData.h"
#include "platform/render/UIText.h"

namespace volley {

void GemLabel::Started() {
    EventManager::Instance()->AddListener(EventDelegate<GemChangeEvent>(this, &GemLabel::Refresh));
    Show();
}

void GemLabel::Refresh(const GemChangeEvent&) {
    Show();
}

void GemLabel::Show() {
    if (text) text->text = std::to_string(SaveData::GetGem());
}

}  // namespace volley
