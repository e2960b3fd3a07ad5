/*
 * Carries holder state across evaluation passes by stamping entries with the pass number instead
 * of clearing flags. A pass runs from beginPass through admit and add to endPass, which drops
 * whatever was not stamped in it. Passes count from 1, so a stamp of 0 means never, and marks a
 * free slot.
 */
#include "BeamwispKit/Automation/HolderMemory.hpp"

namespace beamwisp {

HolderMemory::Slot HolderMemory::slot(std::string_view id) {
    Slot slot = 0;
    if (const auto known = m_slots.find(id); known != m_slots.end()) {
        slot = known->second;
    } else if (!m_free.empty()) {
        // endPass has already reset this entry, so only its id needs setting.
        slot = m_free.back();
        m_free.pop_back();
        m_entries[slot].id = id;
        m_slots.emplace(m_entries[slot].id, slot);
    } else {
        slot = static_cast<Slot>(m_entries.size());
        m_entries.push_back(Entry{std::string(id), {}, {}, false, 0, 0, 0});
        m_slots.emplace(m_entries[slot].id, slot);
    }
    m_entries[slot].used = m_pass;
    return slot;
}

void HolderMemory::beginPass() { ++m_pass; }

bool HolderMemory::admit(Slot slot) {
    Entry& entry = m_entries[slot];
    // A second offer is refused even if the first was refused as dismissed.
    if (entry.offered == m_pass) return false;
    entry.offered = m_pass;
    return !entry.dismissed;
}

Date HolderMemory::add(Slot slot, Date now) {
    Entry& entry = m_entries[slot];
    entry.added = m_pass;
    if (!entry.start) entry.start = now;
    return *entry.start;
}

const HolderMemory::RuleLabel* HolderMemory::ruleLabel(Slot slot) const { return m_entries[slot].label.get(); }

const std::string& HolderMemory::rememberLabel(Slot slot, RuleLabel label) {
    std::shared_ptr<const RuleLabel>& kept = m_entries[slot].label;
    // A new object replaces the old one, so copies sharing the old label are unaffected.
    kept = std::make_shared<const RuleLabel>(std::move(label));
    return kept->label;
}

void HolderMemory::endPass() {
    for (Slot slot = 0; slot < m_entries.size(); ++slot) {
        Entry& entry = m_entries[slot];
        if (entry.used == 0) continue;  // free already
        if (entry.offered != m_pass) {
            entry.start.reset();
            entry.dismissed = false;
        }
        if (entry.added != m_pass) entry.label.reset();
        if (entry.used != m_pass && !entry.start && !entry.dismissed && !entry.label) {
            // The map entry goes first, while the entry still holds the id to find it by.
            m_slots.erase(entry.id);
            entry = Entry{};
            m_free.push_back(slot);
        }
    }
}

}  // namespace beamwisp
