# What a model's firmware target needs of the unit besides the model's own
# sources: the bulk link with its records and report, the firmwares' shared
# pieces, and the name filter and report printer the link uses.
set(model_firmware_fuzz_sources
  ${LINQORA_SOURCE_DIR}/platform/unit/tests/fuzz/UnitBulkLinkFuzz.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/UnitBulkLink.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/UnitRecords.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/UnitBehaviour.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/UnitReport.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/SoundStorage.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/SampleFileTree.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/TotalRecallSession.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/ModelFirmware.cpp
  ${LINQORA_SOURCE_DIR}/platform/unit/EffectsUnitFirmware.cpp
  ${LINQORA_SOURCE_DIR}/foundation/DeviceNameFilter.cpp
  ${LINQORA_SOURCE_DIR}/foundation/ReportPrint.cpp)
