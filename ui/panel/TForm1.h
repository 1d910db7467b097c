#pragma once

#include "ProgramPaths.h"
#include "settings/PanelPlace.h"

#include <QWidget>

#include <memory>

class Configuration;
class MLanguage;
class MVARS;
class TNote;
class XdgAutoStart;

// The main panel. It owns the program-wide objects: the settings MV, the note list N and the
// language tables ML, created in that order and destroyed in the reverse one.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(const ProgramPaths& paths);
    ~TForm1() override;

    // Runs the start-up sequence; false when start-up failed and the program must end.
    bool startUp();

private:
    ProgramPaths m_paths;
    std::unique_ptr<MVARS> MV;
    std::unique_ptr<TNote> N;
    std::unique_ptr<MLanguage> ML;
    std::unique_ptr<XdgAutoStart> m_autoStart;
    std::unique_ptr<Configuration> m_configuration;
    PanelPlace m_place;
};
