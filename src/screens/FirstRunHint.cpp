/*
 * Shows the hint and listens for a volley while SaveData has none recorded; the first
 * SpawnBallEvent ends both.
 */
#include "screens/FirstRunHint.h"

#include "core/EventManager.h"
#include "persistence/SaveData.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"

namespace volley {

void FirstRunHint::Started() {
    if (SaveData::HasFiredVolley()) return;
    if (hint) hint->SetActive(true);
    EventManager::Instance()->AddListener(EventDelegate<SpawnBallEvent>(this, &FirstRunHint::VolleyLeft));
}

void FirstRunHint::VolleyLeft(const SpawnBallEvent&) {
    // Unsubscribing makes this run once: later SpawnBallEvents reach neither the mark nor the log.
    EventManager::Instance()->RemoveListener(EventDelegate<SpawnBallEvent>(this, &FirstRunHint::VolleyLeft));
    SaveData::MarkFirstVolley();
    platform::Log::Info("first volley");
    if (hint) hint->SetActive(false);
}

}  // namespace volley
