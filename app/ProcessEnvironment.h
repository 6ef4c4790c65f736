#ifndef BMUNPACK_APP_PROCESSENVIRONMENT_H
#define BMUNPACK_APP_PROCESSENVIRONMENT_H

// The settings that the program makes in its own environment. The environment is
// the whole process's, and every program started from it inherits it, among them
// the browser that a report's link opens: so each setting is made only around the
// step that needs it, and only when the user has not set the variable; afterwards
// the variable is unset again.

// A variable set to a value while the object lives, when the user has not set it.
// A null name makes an object that sets nothing.
class EnvironmentDefault
{
public:
    EnvironmentDefault(const char* name, const char* value);
    ~EnvironmentDefault();
    EnvironmentDefault(const EnvironmentDefault&) = delete;
    EnvironmentDefault& operator=(const EnvironmentDefault&) = delete;

private:
    const char* m_name;
    bool m_set;
};

// While the toolkit opens the display. The program draws nothing with OpenGL, yet
// GTK loads the GL driver then, only to choose its visuals: two thirds of the
// start-up time and 50 MB of memory. Sets nothing elsewhere.
class OpenGlLeftUnloaded
{
public:
    OpenGlLeftUnloaded();

private:
    EnvironmentDefault m_setting;
};

// While the pack is read. The zip classes turn every entry's DOS time into a date,
// and without TZ the C library reads the zone file again for each one: a fifth of
// the time of a pack of small files. Naming the default zone explicitly keeps the
// same zone, read once. Sets nothing outside Linux.
class TimeZoneReadOnce
{
public:
    TimeZoneReadOnce();

private:
    EnvironmentDefault m_setting;
};

#endif
