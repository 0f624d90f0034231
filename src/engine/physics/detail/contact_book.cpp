/*
 * Compares the pairs noted in a step with those still open from earlier steps and turns the
 * difference into listener calls. Both lists are in key order whenever they are searched. What is
 * left of the noted pairs then becomes the open list for the next step.
 */
#include "engine/physics/detail/contact_book.h"

#include <algorithm>

namespace kk::physics {
namespace {

using Pair = ContactBook::Pair;
using Side = ContactBook::Side;
using Call = void (ContactListener::*)(const Contact&);

void Tell(const Side& own, const Side& other, Contact contact, Call call) {
  contact.node = other.node;
  contact.collider = other.collider;
  contact.own = own.collider;
  for (const Ref<Node>& node : {own.node, own.bodyNode}) {
    if (!node) continue;
    Notify<ContactListener>(*node, "A contact", [&](ContactListener& listener) {
      // Asked again for each listener, since the one before may have destroyed the other node.
      if (contact.node) (listener.*call)(contact);
    });
  }
}

void TellBoth(const Pair& pair, Call onCollision, Call onTrigger) {
  const Call call = pair.key.trigger ? onTrigger : onCollision;
  Tell(pair.a, pair.b, {{}, {}, {}, pair.point, pair.normal, pair.speed}, call);
  Tell(pair.b, pair.a, {{}, {}, {}, pair.point, -pair.normal, pair.speed}, call);
}

bool InPlay(const Side& side) { return side.collider && side.collider->running(); }

bool Has(const std::vector<Pair>& pairs, const Pair& pair) {
  return std::ranges::binary_search(pairs, pair.key, {}, &Pair::key);
}

}  // namespace

void ContactBook::Deliver() {
  std::ranges::stable_sort(noted_, {}, &Pair::key);
  noted_.erase(std::ranges::unique(noted_, {}, &Pair::key).begin(), noted_.end());

  for (const Pair& pair : open_) {
    // The key includes the trigger flag: if collider 7 turns into a trigger while it touches 3,
    // (3, 7, false) exits and (3, 7, true) enters.
    if (Has(noted_, pair)) continue;
    TellBoth(pair, &ContactListener::OnCollisionExit, &ContactListener::OnTriggerExit);
  }

  // A collider that an earlier call switched off is not reported again: a checkpoint that two tools
  // reach in the same step counts once.
  std::erase_if(noted_, [&](const Pair& pair) {
    const bool known = Has(open_, pair);
    // A known pair stays open without a call, so that its exit can follow in a step that no longer
    // notes it. A new one is dropped, as it has had no enter.
    if (!InPlay(pair.a) || !InPlay(pair.b)) return !known;
    if (known) {
      TellBoth(pair, &ContactListener::OnCollisionStay, &ContactListener::OnTriggerStay);
    } else {
      TellBoth(pair, &ContactListener::OnCollisionEnter, &ContactListener::OnTriggerEnter);
    }
    return false;
  });
  open_.swap(noted_);
  noted_.clear();
}

}  // namespace kk::physics
