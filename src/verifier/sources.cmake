# Files of this subsystem: core ones (no Widgets) and window ones.
list(APPEND VANTREL_CORE_SOURCES
  verifier/frmDNS.cpp
  verifier/modDNS.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  verifier/frmVerifyEmails.cpp
)
