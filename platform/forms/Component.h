#pragma once
#include <string>
#include <vector>

// The root of everything that can be owned: an owner frees the components created with it as owner
// when it is freed itself. Components are freed with Free() (or by their owner), never with a plain
// delete, so that BeforeDestruction runs while the whole object still exists.
class TComponent {
public:
  explicit TComponent(TComponent* owner = nullptr);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // Runs BeforeDestruction, then deletes the object (and with it everything it owns).
  void Free();

  const std::wstring& Name() const { return FName; }
  void SetName(std::wstring name) { FName = std::move(name); }
  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents.at(index); }

protected:
  virtual ~TComponent();
  // Called by Free before any destructor runs: the place for events that still need the whole object.
  virtual void BeforeDestruction() {}
  // Frees the owned components, newest first.
  void DestroyComponents();

private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  std::wstring FName;
  TComponent* FOwner = nullptr;  // not owned
  std::vector<TComponent*> FComponents;
};

// Frees a component through a pointer that may be null, and clears the pointer first (as the form globals
// must read nil while their object is going away).
template <class T>
void FreeAndNil(T*& component) {
  T* doomed = component;
  component = nullptr;
  if (doomed)
    doomed->Free();
}
