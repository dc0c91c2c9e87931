/*
 * Each pointer event cancels any pending toggle and, if the state would change, schedules one
 * Delay later; Update performs it when due.
 */
#include "toolkit/ScrollBarExpansion.h"

void TScrollBarExpansion::PointerMoved(uint64_t now) {
  FDueAt.reset();
  if (!FExpanded)
    FDueAt = now + Delay;
}

void TScrollBarExpansion::PointerLeft(uint64_t now) {
  FDueAt.reset();
  if (FExpanded)
    FDueAt = now + Delay;
}

bool TScrollBarExpansion::Update(uint64_t now) {
  if (!FDueAt || now < *FDueAt)
    return false;
  FDueAt.reset();
  FExpanded = !FExpanded;
  return true;
}
