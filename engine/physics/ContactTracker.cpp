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
        it->second.seen = true;
        auto beganNow = began.find(key);
        if (beganNow == began.end())
            return;
        pair = &beganNow->second;
    } else {
        if (closest > kTouchDistance)
            return;
        const bool ordered = a.id < b.id;
        pairs.emplace(key, Pair{ordered ? a : b, ordered ? b : a, true});
        pair = &began.emplace(key, Began{ordered ? a : b, ordered ? b : a, {}}).first->second;
    }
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
    for (auto& [key, pair] : began) {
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
    for (auto it = pairs.begin(); it != pairs.end();) {
        Pair& pair = it->second;
        if (pair.seen) {
            pair.seen = false;
            ++it;
            continue;
        }
        if (pair.a.trigger || pair.b.trigger) {
            reports.push_back(MakeReport(Report::Kind::TriggerExit, pair.a, pair.b));
            reports.push_back(MakeReport(Report::Kind::TriggerExit, pair.b, pair.a));
        }
        it = pairs.erase(it);
    }
    return reports;
}

bool ContactTracker::StillTouching(std::uint64_t a, std::uint64_t b) {
    const Key key = MakeKey(a, b);
    auto it = pairs.find(key);
    if (it == pairs.end() || began.count(key) != 0)
        return false;
    it->second.seen = true;
    return true;
}

std::vector<std::uint64_t> ContactTracker::Forget(std::uint64_t id) {
    std::vector<std::uint64_t> partners = PartnersOf(id);
    std::erase_if(pairs,
                  [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
    std::erase_if(began,
                  [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
    return partners;
}

std::vector<std::uint64_t> ContactTracker::PartnersOf(std::uint64_t id) const {
    std::vector<std::uint64_t> partners;
    for (const auto& entry : pairs) {
        if (entry.first.first == id)
            partners.push_back(entry.first.second);
        if (entry.first.second == id)
            partners.push_back(entry.first.first);
    }
    return partners;
}

bool ContactTracker::IsTouching(std::uint64_t a, std::uint64_t b) const {
    return pairs.count(MakeKey(a, b)) != 0;
}

void ContactTracker::DeliverTo(GameObject& object, const std::function<void(Behaviour&)>& call) {
    for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
        if (!behaviour->IsDestroyed() && behaviour->IsActiveAndEnabled())
            call(*behaviour);
    }
}

void ContactTracker::Deliver(const Report& report) {
    Collider* self = report.self.Get();
    Collider* other = report.other.Get();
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
    if (body != nullptr && &body->GetGameObject() != &own && !self->IsDestroyed())
        DeliverTo(body->GetGameObject(), call);
}

} // namespace engine
