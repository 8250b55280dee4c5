/*
 * Marks the object as kept across loads before adding its two components, the analytics manager
 * ahead of the ad manager.
 */
#include "services/analytics_startup.h"

#include "services/ad_manager.h"
#include "services/analytics_manager.h"

namespace torvane {

GameObject* CreatePlatformServices() {
  GameObject* services = GameObject::Create("PlatformServices");
  GameObject::DontDestroyOnLoad(services);
  services->AddComponent<AnalyticsManager>();
  services->AddComponent<AdManager>();
  return services;
}

}  // namespace torvane
