#pragma once

#include "GlobalHotKeys.h"
#include "SoundPlayer.h"
#include "settings/AutoStart.h"

#include <algorithm>
#include <string>
#include <vector>

// Stand-ins for the panel's platform services in widget tests.

// Hot keys that register unless their combination is in `refused`, remembering the order.
class FakeHotKeys : public GlobalHotKeys
{
public:
    explicit FakeHotKeys(std::vector<std::int32_t> refused = {}) : m_refused(std::move(refused)) {}
    bool canRegister() const override { return true; }
    bool registerHotKey(int id, std::int32_t value) override
    {
        order.push_back(id);
        return std::find(m_refused.begin(), m_refused.end(), value) == m_refused.end();
    }
    void unregisterHotKey(int) override {}
    std::vector<int> order;

private:
    std::vector<std::int32_t> m_refused;
};

class NoAutoStart : public AutoStart
{
public:
    void apply(bool) override {}
};

// Records the sounds asked for into a list the test keeps.
class RecordingSounds : public SoundPlayer
{
public:
    explicit RecordingSounds(std::vector<std::string>& played) : m_played(played) {}
    void play(const std::string& path) override { m_played.push_back(path); }

private:
    std::vector<std::string>& m_played;
};
