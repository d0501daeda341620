# Files of this subsystem: core ones (no Widgets) and window ones.
list(APPEND VANTREL_CORE_SOURCES
  leadscan/AddressPieces.cpp
  leadscan/DirScanner.cpp
  leadscan/LeadScan.cpp
  leadscan/ScanPace.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  leadscan/frmExtractor.cpp
)
