-- The account that each concept is posted to: earnings are debits, and deductions credits.
INSERT INTO CCU (CONCEPTO, CUENTA, TIPO, IND_TERCERO, NIT) VALUES
  ('1001', '510506', 'D', 'N', ''), ('1002', '510503', 'D', 'N', ''), ('1010', '510527', 'D', 'N', ''),
  ('1101', '510515', 'D', 'N', ''), ('1102', '510515', 'D', 'N', ''), ('1201', '520518', 'D', 'E', ''),
  ('1202', '510548', 'D', 'E', ''), ('1301', '510524', 'D', 'E', ''), ('1401', '510539', 'D', 'N', ''),
  ('1501', '510536', 'D', 'N', ''), ('1502', '510530', 'D', 'N', ''),
  ('2001', '237005', 'C', 'P', '900410221'), ('2002', '238030', 'C', 'P', '900410587'),
  ('2010', '236505', 'C', 'E', ''), ('2101', '237025', 'C', 'E', ''), ('2201', '136595', 'C', 'E', ''),
  ('2202', '237030', 'C', 'P', '900412198'), ('2301', '237045', 'C', 'P', '900411760'),
  ('2401', '237035', 'C', 'P', '900412645');

-- Their counterparts, and the salaries of sales and production.
INSERT INTO CCU (CONCEPTO, CUENTA, TIPO, IND_TERCERO) VALUES
  ('1001', '250505', 'C', 'E'), ('1001', '520506', 'D', 'N'), ('1001', '720506', 'D', 'N'),
  ('1401', '252505', 'C', 'E'), ('1501', '252005', 'C', 'E'), ('1502', '251010', 'C', 'E');

UPDATE CCU SET COMPROBANTE = 'NOM', TP_FTE = 'L', IDF_PRV = 'N', ESTRUCTURA = 'Ccosto', IND_CCO = 'No', IND_APLICA = '1';
UPDATE CCU SET IND_CCO = 'Empleado' WHERE TIPO = 'D';
UPDATE CCU SET IND_CCO = 'Particular', CCOSTO = '2010' WHERE CUENTA = '520518';
UPDATE CCU SET IND_APLICA = '2' WHERE IND_TERCERO = 'P' OR CUENTA = '250505';
UPDATE CCU SET IND_APLICA = '3' WHERE CUENTA = '136595';
UPDATE CCU SET COMPROBANTE = 'PRV', IDF_PRV = 'S' WHERE CONCEPTO IN ('1401', '1501', '1502');
UPDATE CCU SET IDF_PRV = 'A', TIPOCTAAMA = 'Trabajador' WHERE CONCEPTO IN ('2001', '2002');

-- Each salary account is for the employees of some areas; what is owed takes the account of the paying bank.
WITH RESTRICTIONS (CUENTA, PRIORIDAD, INDICE, DATOINDICE, CONCATENACON) AS (VALUES
  ('510506', 1, 'Area', 'ADM', 'No'), ('520506', 1, 'Area', 'COM', 'No'),
  ('720506', 1, 'Depto', 'PLA', 'OR'), ('720506', 2, 'Depto', 'MTO', 'No'))
INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, PRIORIDAD, P_INI, LONGITUD, VARIABLE_, INDRESTRICCION, INDICE, DATOINDICE,
                 TIPOCOMP, CONCATENACON, CDGCIA)
  SELECT L.CNSCCU, L.CONCEPTO, L.CUENTA, R.PRIORIDAD, 1, 6, 'C3', 'Estructura', R.INDICE, R.DATOINDICE,
         'Igual', R.CONCATENACON, '01'
  FROM CCU L JOIN RESTRICTIONS R ON R.CUENTA = L.CUENTA ORDER BY L.CNSCCU, R.PRIORIDAD;
INSERT INTO CPS (CNSCCU, CONCEPTO, CUENTA, PRIORIDAD, P_INI, LONGITUD, VARIABLE_, INDRESTRICCION, TIPOCOMP, CONCATENACON)
  SELECT CNSCCU, CONCEPTO, CUENTA, 1, 1, 6, 'Fo', 'No', 'No', 'No' FROM CCU WHERE CUENTA = '250505';

INSERT INTO CCC (CONCEPTO, CCOSTO, GRUPO, COD_CONTABLE) VALUES
  ('1001', '1010', '51', '510506'), ('1001', '1020', '51', '510506'), ('1001', '2010', '52', '520506'),
  ('1001', '2020', '52', '520506'), ('1001', '3010', '72', '720506'), ('1001', '3020', '72', '720506'),
  ('1001', '3030', '72', '720506'), ('1010', '1020', '51', '510527'), ('1010', '3010', '72', '720527'),
  ('1101', '1020', '51', '510515'), ('1101', '3010', '72', '720515');
UPDATE CCC SET CUENTA_CR = '250505', CUENTA_DBSIF = COD_CONTABLE, CUENTA_CRSIF = '250505';
