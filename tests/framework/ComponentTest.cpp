/*
 * Tests TComponent ownership and notification: an owner destroys what it owns, and a departing
 * component is announced to its siblings and to anyone registered through FreeNotification. It
 * also checks that names are identifiers unique within their owner and that InsertComponent moves
 * a component between owners. Probe logs its own destruction and drops its Watched pointer when
 * told that component is removed.
 */
#include "framework/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the notifications it receives and its own destruction.
class Probe : public TComponent {
 public:
  Probe(TComponent* owner, std::vector<std::string>& log, std::string label)
      : TComponent(owner), log_(log), label_(std::move(label)) {}
  // Logged in Probe's own destructor, which runs before the base destructor frees owned
  // components; that is why "~owner" comes first in the log.
  ~Probe() override { log_.push_back("~" + label_); }

  TComponent* Watched = nullptr;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // The base handler runs first; only a removal of the watched component clears the pointer, so
    // it never dangles.
    if (operation == TOperation::opRemove && component == Watched) {
      Watched = nullptr;
      log_.push_back(label_ + " cleared");
    }
  }

 private:
  std::vector<std::string>& log_;
  std::string label_;
};

}  // namespace

TEST(Component, OwnerFreesOwnedNewestFirst) {
  std::vector<std::string> log;
  {
    Probe owner(nullptr, log, "owner");
    new Probe(&owner, log, "a");
    new Probe(&owner, log, "b");
    EXPECT_EQ(owner.ComponentCount(), 2);
  }
  // Children go newest first: b, added second, goes before a.
  EXPECT_EQ(log, (std::vector<std::string>{"~owner", "~b", "~a"}));
}

TEST(Component, SiblingsAreToldWhenOneGoes) {
  std::vector<std::string> log;
  Probe owner(nullptr, log, "owner");
  auto* watcher = new Probe(&owner, log, "watcher");
  auto* watched = new Probe(&owner, log, "watched");
  watcher->Watched = watched;
  delete watched;
  EXPECT_EQ(watcher->Watched, nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Component, FreeNotificationReachesOutsideTheOwner) {
  std::vector<std::string> log;
  Probe a(nullptr, log, "a");
  auto* b = new Probe(nullptr, log, "b");
  a.Watched = b;
  // a and b share no owner, so a hears of b's removal only through this registration.
  a.FreeNotification(b);
  delete b;
  EXPECT_EQ(a.Watched, nullptr);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent owner(nullptr);
  auto* first = new TComponent(&owner);
  auto* second = new TComponent(&owner);
  first->SetName("Memo1");
  EXPECT_EQ(owner.FindComponent("memo1"), first);
  // FindComponent matched "memo1" regardless of case, so "MEMO1" collides with Memo1 and is
  // refused.
  EXPECT_THROW(second->SetName("MEMO1"), std::invalid_argument);
  EXPECT_THROW(second->SetName("1abc"), std::invalid_argument);
  EXPECT_THROW(second->SetName("a b"), std::invalid_argument);
  second->SetName("_ok2");
  EXPECT_EQ(second->Name(), "_ok2");
}

TEST(Component, InsertMovesBetweenOwners) {
  TComponent a(nullptr);
  TComponent b(nullptr);
  auto* c = new TComponent(&a);
  b.InsertComponent(c);
  EXPECT_EQ(c->Owner(), &b);
  EXPECT_EQ(a.ComponentCount(), 0);
  EXPECT_EQ(b.ComponentCount(), 1);
}
