# Puts the subsystems together; nothing below includes it.
list(APPEND VANTREL_GUI_SOURCES
  app/ProgramWiring.cpp
)
