#pragma once

#include "BeamwispKit/Automation/Rule.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace beamwisp {

// What automation remembers of holder ids from one evaluation to the next: when each id's
// unbroken run of being wanted began, whether the user dismissed it, and the label of an unnamed
// rule's holder with what it was made of. Each id has a small number, its slot, so that a pass marks
// and looks ids up without comparing or copying their text; a slot of which nothing is remembered
// and that the last pass did not use is given to the next new id. Ids are taken exactly.
class HolderMemory {
public:
    using Slot = std::uint32_t;

    // The label of an unnamed rule's holder, its summary, and what the summary was made of.
    struct RuleLabel {
        RuleMatch match = RuleMatch::all;
        std::vector<Condition> conditions;
        std::string label;

        // Whether the label still says what the rule is.
        bool describes(const Rule& rule) const { return match == rule.match && conditions == rule.conditions; }
    };

    // The slot of `id`, made when the id is new; it stays the id's through the current pass.
    Slot slot(std::string_view id);
    // Keeps a slot that the caller knows, as slot() would for its id.
    void use(Slot slot) { m_entries[slot].used = m_pass; }
    const std::string& id(Slot slot) const { return m_entries[slot].id; }
    // The number of slots in use, for tests.
    std::size_t slotCount() const { return m_slots.size(); }

    // Starts a pass of offers.
    void beginPass();
    // The first offer of an id in a pass wins: true for it unless the id is dismissed. Every offer
    // counts as one, dismissed or not.
    bool admit(Slot slot);
    // The id is wanted: its start, `now` when its run begins with this pass.
    Date add(Slot slot, Date now);
    // Forgets the dismissal, once the id's reason stopped holding.
    void undismiss(Slot slot) { m_entries[slot].dismissed = false; }
    void dismiss(std::string_view id) { m_entries[slot(id)].dismissed = true; }
    // The label remembered for the slot, absent when none is.
    const RuleLabel* ruleLabel(Slot slot) const;
    const std::string& rememberLabel(Slot slot, RuleLabel label);
    // Ends the pass: forgets the starts and dismissals of the ids not offered, the labels of those
    // not added, and frees the slots of which nothing is left.
    void endPass();

private:
    struct Entry {
        std::string id;
        std::optional<Date> start;
        // Apart, as few holders have one; never changed once made, so copies may share it.
        std::shared_ptr<const RuleLabel> label;
        bool dismissed = false;
        std::uint64_t used = 0;  // the last pass that asked for the slot, offered or added it
        std::uint64_t offered = 0;
        std::uint64_t added = 0;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
    };

    std::vector<Entry> m_entries;
    std::vector<Slot> m_free;
    std::unordered_map<std::string, Slot, TextHash, std::equal_to<>> m_slots;
    std::uint64_t m_pass = 1;
};

}  // namespace beamwisp
