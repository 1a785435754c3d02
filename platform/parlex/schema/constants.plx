# Named values of the platform: role ids, server and device types, and the result codes the
# platform's handlers answer with beside the protocol's own (ZRP_ERR_*).
header Constants

# Role ids the platform keeps.
enum ParlexRoleId
  PARLEX_ROLE_ADMINISTRATOR = 1  # every right; user 1 always has it
  PARLEX_ROLE_GUARDIAN = 2  # kept like the administrator role

# Server type codes of the server records (server_type_code).
enum ParlexServerType
  PARLEX_SERVER_CMU = 2  # the central server
  PARLEX_SERVER_MDU = 3  # a media server
  PARLEX_SERVER_IAU = 5  # a face-analysis server

# Device type codes (device_type_id, device_type_code).
enum ParlexDeviceTypeCode
  PARLEX_DEVICE_IPC = 1
  PARLEX_DEVICE_NVR = 2
  PARLEX_DEVICE_SPEED_DOME = 4
  PARLEX_DEVICE_DVR = 5
  PARLEX_DEVICE_BOX_CAMERA = 6
  PARLEX_DEVICE_BULLET_CAMERA = 9
  PARLEX_DEVICE_HYBRID_RECORDER = 10
  PARLEX_DEVICE_FISHEYE_CAMERA = 11
  PARLEX_DEVICE_THERMAL_CAMERA = 13
  PARLEX_DEVICE_TEMPERATURE_DETECTOR = 14
  PARLEX_DEVICE_FACE_CAPTURE_CAMERA = 15
  PARLEX_DEVICE_PLATE_CAMERA = 16
  PARLEX_DEVICE_ACCESS_TERMINAL = 18
  PARLEX_DEVICE_FACE_BOX = 21
  PARLEX_DEVICE_PANORAMA_CAMERA = 104
  PARLEX_DEVICE_MULTI_SENSOR_CAMERA = 121
  PARLEX_DEVICE_OTHER = 999

# Result codes of the platform's handlers.
enum ParlexResultCode
  PARLEX_RESULT_OK = 0
  PARLEX_RESULT_USER_NAME_EMPTY = -3000
  PARLEX_RESULT_USER_NAME_TAKEN = -3001  # adding a user
  PARLEX_RESULT_USER_NAME_TAKEN_ON_MODIFY = -3004
  PARLEX_RESULT_ROLE_NAME_EMPTY = -3020
  PARLEX_RESULT_ROLE_NAME_TAKEN = -3021
  PARLEX_RESULT_DEVICE_NAME_EMPTY = -3100
  PARLEX_RESULT_DEVICE_UNREACHABLE = -4005
  PARLEX_RESULT_DEVICE_ADDED = -6007  # the address and port are a known device's
  PARLEX_RESULT_DEVICE_TYPE_CLASH = -6024  # ... a known device's of another type
  PARLEX_RESULT_REQUEST_FAILED = -7018  # the platform could not store the change
