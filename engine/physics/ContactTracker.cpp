/*
 * Turns the contact points of each physics step into enter and exit reports, and hands those to
 * behaviours. During a step AddPoints and StillTouching mark pairs as seen; EndStep then reports
 * the new pairs, drops the unseen ones and clears the marks. `pairs` holds the touching pairs,
 * `partners` mirrors it per id, and `began` collects this step's new pairs, whose index each Pair
 * keeps. The three have to change together.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

ContactTracker::Report MakeReport(ContactTracker::Report::Kind kind, const ContactTracker::Side& self,
                                  const ContactTracker::Side& other) {
    ContactTracker::Report report;
    report.kind = kind;
    report.self = self.collider;
    report.selfBody = self.body;
    report.other = other.collider;
    return report;
}

} // namespace

void ContactTracker::AddPoints(const Side& a, const Side& b, const Point* points, std::size_t count) {
    if (a.id == b.id || count == 0)
        return;
    float closest = points[0].distance;
    for (std::size_t i = 1; i < count; ++i)
        closest = std::min(closest, points[i].distance);
    const Key key = MakeKey(a.id, b.id);
    auto it = pairs.find(key);
    Began* pair = nullptr;
    if (it != pairs.end()) {
        // Any point keeps a known pair alive, even one beyond kTouchDistance; that distance gates
        // only the start of a pair and which points are recorded. A pair from an earlier step
        // returns here without storing points, while one begun in this step gathers more into the
        // same entry.
        it->second.seen = true;
        if (it->second.began == kNotBegun)
            return;
        pair = &began[it->second.began];
    } else {
        if (closest > kTouchDistance)
            return;
        // Side a of a stored pair is the lower id whatever the argument order, which the normals
        // and the order of reports rely on.
        const bool ordered = a.id < b.id;
        const auto index = static_cast<std::uint32_t>(began.size());
        pairs.emplace(key, Pair{ordered ? a : b, ordered ? b : a, true, index});
        Link(key);
        pair = &began.emplace_back(Began{key, ordered ? a : b, ordered ? b : a, {}});
    }
    // Incoming normals point towards the first argument, stored ones towards the lower id. With
    // a.id 7 and b.id 3 the lower side is b, so the normal is negated.
    const float towardsLower = pair->a.id == a.id ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        if (points[i].distance > kTouchDistance)
            continue;
        ContactPoint cp;
        cp.point = points[i].position;
        cp.normal = points[i].normal * towardsLower;
        cp.separation = points[i].distance;
        pair->points.push_back(cp);
    }
}

std::vector<ContactTracker::Report> ContactTracker::EndStep() {
    std::vector<Report> reports;
    // Report order follows the keys rather than the order in which contacts arrived. Sorting makes
    // the indices held in `pairs` stale, so each is reset to kNotBegun before `began` is cleared.
    std::sort(began.begin(), began.end(), [](const Began& x, const Began& y) { return x.key < y.key; });
    for (Began& pair : began) {
        pairs.at(pair.key).began = kNotBegun;
        const bool trigger = pair.a.trigger || pair.b.trigger;
        for (int side = 0; side < 2; ++side) {
            const Side& self = side == 0 ? pair.a : pair.b;
            const Side& other = side == 0 ? pair.b : pair.a;
            Report report =
                MakeReport(trigger ? Report::Kind::TriggerEnter : Report::Kind::CollisionEnter, self, other);
            if (!trigger) {
                report.collision.collider = other.collider;
                report.collision.rigidbody = other.body;
                report.collision.relativeVelocity = self.velocity - other.velocity;
                // Copied by value because both sides read the same points: side 0 takes the normal
                // as stored, side 1 takes it flipped.
                for (ContactPoint cp : pair.points) {
                    if (side == 1)
                        cp.normal = -cp.normal;
                    cp.thisCollider = self.collider;
                    cp.otherCollider = other.collider;
                    report.collision.contacts.push_back(cp);
                }
            }
            reports.push_back(std::move(report));
        }
    }
    began.clear();
    std::vector<Key> ended;
    for (auto it = pairs.begin(); it != pairs.end();) {
        Pair& pair = it->second;
        // Clearing the mark means the pair must be seen again before the next EndStep, or it ends
        // there.
        if (pair.seen) {
            pair.seen = false;
            ++it;
            continue;
        }
        if (pair.a.trigger || pair.b.trigger) {
            ended.push_back(it->first); // reported below in pair order, then dropped
            ++it;
        } else {
            // A solid pair ends without a report. Unlink comes first because the key it reads
            // lives in the entry being erased.
            Unlink(it->first);
            it = pairs.erase(it);
        }
    }
    std::sort(ended.begin(), ended.end());
    for (const Key& key : ended) {
        auto it = pairs.find(key);
        reports.push_back(MakeReport(Report::Kind::TriggerExit, it->second.a, it->second.b));
        reports.push_back(MakeReport(Report::Kind::TriggerExit, it->second.b, it->second.a));
        Unlink(key);
        pairs.erase(it);
    }
    return reports;
}

// Keeps a pair alive without supplying points. False means the pair is unknown or began in this
// step, and then nothing is marked.
bool ContactTracker::StillTouching(std::uint64_t a, std::uint64_t b) {
    const Key key = MakeKey(a, b);
    auto it = pairs.find(key);
    if (it == pairs.end() || it->second.began != kNotBegun)
        return false;
    it->second.seen = true;
    return true;
}

std::vector<std::uint64_t> ContactTracker::Forget(std::uint64_t id) {
    // Works on a copy, since Unlink edits the partner lists during the loop. No exit reports are
    // made; the caller gets the former partners in ascending order instead.
    std::vector<std::uint64_t> gone = PartnersOf(id);
    for (std::uint64_t partner : gone) {
        const Key key = MakeKey(id, partner);
        Unlink(key);
        pairs.erase(key);
    }
    std::erase_if(began, [id](const Began& pair) { return pair.key.first == id || pair.key.second == id; });
    // Erasing shifts the later entries: if the first of three goes, indices 1 and 2 become 0 and
    // 1, and AddPoints would otherwise append to the wrong pair.
    for (std::size_t i = 0; i < began.size(); ++i)
        pairs.at(began[i].key).began = static_cast<std::uint32_t>(i);
    return gone;
}

std::vector<std::uint64_t> ContactTracker::PartnersOf(std::uint64_t id) const {
    auto it = partners.find(id);
    if (it == partners.end())
        return {};
    std::vector<std::uint64_t> sorted = it->second;
    std::sort(sorted.begin(), sorted.end()); // the order the pairs are kept in
    return sorted;
}

// Returns the live list, or a shared empty one, without copying. Link and Unlink change that list,
// so the reference must not be held across them.
const std::vector<std::uint64_t>& ContactTracker::UnorderedPartnersOf(std::uint64_t id) const {
    static const std::vector<std::uint64_t> none;
    auto it = partners.find(id);
    return it != partners.end() ? it->second : none;
}

void ContactTracker::Link(const Key& key) {
    partners[key.first].push_back(key.second);
    partners[key.second].push_back(key.first);
}

void ContactTracker::Unlink(const Key& key) {
    auto drop = [this](std::uint64_t from, std::uint64_t partner) {
        auto it = partners.find(from);
        if (it == partners.end())
            return;
        std::vector<std::uint64_t>& list = it->second;
        auto at = std::find(list.begin(), list.end(), partner);
        // Filling the gap with the last element avoids shifting the list but loses its order,
        // which is why PartnersOf sorts.
        if (at != list.end()) {
            *at = list.back();
            list.pop_back();
        }
        if (list.empty())
            partners.erase(it);
    };
    drop(key.first, key.second);
    drop(key.second, key.first);
}

// A pair that has stopped touching still counts until EndStep or Forget removes it.
bool ContactTracker::IsTouching(std::uint64_t a, std::uint64_t b) const {
    return pairs.count(MakeKey(a, b)) != 0;
}

void ContactTracker::DeliverTo(GameObject& object, const std::function<void(Behaviour&)>& call) {
    for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
        // Checked just before each call, because an earlier handler may have destroyed or disabled
        // this behaviour.
        if (!behaviour->IsDestroyed() && behaviour->IsActiveAndEnabled())
            call(*behaviour);
    }
}

void ContactTracker::Deliver(const Report& report) {
    Collider* self = report.self.Get();
    Collider* other = report.other.Get();
    // Reports are delivered after they are built, so either collider may be gone by now; the
    // report is then dropped.
    if (self == nullptr || other == nullptr)
        return;
    auto call = [&report, other](Behaviour& behaviour) {
        switch (report.kind) {
        case Report::Kind::CollisionEnter:
            behaviour.OnCollisionEnter(report.collision);
            break;
        case Report::Kind::TriggerEnter:
            behaviour.OnTriggerEnter(*other);
            break;
        case Report::Kind::TriggerExit:
            behaviour.OnTriggerExit(*other);
            break;
        }
    };
    GameObject& own = self->GetGameObject();
    DeliverTo(own, call);
    Rigidbody* body = report.selfBody.Get();
    // The collider's own object hears first, then its body's object if that is a different one, so
    // a body on the same object is not told twice. The first round may have destroyed the
    // collider, which ends delivery.
    if (body != nullptr && &body->GetGameObject() != &own && !self->IsDestroyed())
        DeliverTo(body->GetGameObject(), call);
}

} // namespace engine
