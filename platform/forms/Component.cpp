#include "platform/forms/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) {
  if (owner)
    owner->InsertComponent(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (FOwner)
    FOwner->RemoveComponent(this);
}

void TComponent::Free() {
  BeforeDestruction();
  delete this;
}

void TComponent::DestroyComponents() {
  // Each freed component removes itself from the list, so take them from the back one at a time.
  while (!FComponents.empty()) FComponents.back()->Free();
}

void TComponent::InsertComponent(TComponent* component) {
  component->FOwner = this;
  FComponents.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
  component->FOwner = nullptr;
  std::erase(FComponents, component);
}
